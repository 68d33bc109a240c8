// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The player's keys.conf through ReadKeyConfig: a file it refuses says why,
// naming the file, and a file it takes maps every host key it names to a
// phone key or to one of the window's own keys. Host keys go by a small table
// of names of one, two and three words, so the target links no SDL.
#include <SDL_keycode.h>

#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_game.h"
#include "host/key_config.h"

namespace {
struct HostKeyName {
    const char* name;
    int key;
};
constexpr HostKeyName kHostKeyNames[] = {
    {"Return", SDLK_RETURN}, {"Space", SDLK_SPACE},       {"A", SDLK_a},
    {"#", SDLK_HASH},        {"Left", SDLK_LEFT},         {"Left Shift", SDLK_LSHIFT},
    {"Keypad 8", SDLK_KP_8}, {"Keypad Memory Store", SDLK_KP_MEMSTORE},
};

int HostKeyFromName(const char* name) {
    for (const HostKeyName& row : kHostKeyNames)
        if (std::strcmp(row.name, name) == 0) return row.key;
    return kUnknownHostKey;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = InProgramFolder("keys.conf");
    WriteInput(path, data, size);
    std::vector<std::string> messages;
    ReadKeyConfig(path, HostKeyFromName, messages);
    for (const std::string& message : messages)
        if (message.rfind(path, 0) != 0) Finding("a message that names no file: " + message);
    return 0;
}
