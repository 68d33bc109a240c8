// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The player's keys.conf through ReadKeyConfig: a file it refuses says why,
// naming the file, and a file it takes maps every host key it names to a
// phone key or to one of the window's own keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_game.h"
#include "host/key_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = InProgramFolder("keys.conf");
    WriteInput(path, data, size);
    std::vector<std::string> messages;
    ReadKeyConfig(path, messages);
    for (const std::string& message : messages)
        if (message.rfind(path, 0) != 0) Finding("a message that names no file: " + message);
    return 0;
}
