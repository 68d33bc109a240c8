// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Key scripts through ParseKeyScript: a script it takes holds only known keys
// in ranges that run forwards, and its passes give back those keys and messages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_game.h"
#include "platform/services/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KeyScript script;
    std::string error;
    if (!ParseKeyScript(std::string(reinterpret_cast<const char*>(data), size), script, error)) {
        if (error.rfind("line ", 0) != 0) Finding("a refusal without its line: " + error);
        return 0;
    }
    for (const auto& entry : script.entries) {
        if (entry.first < 0 || entry.first > entry.last) Finding("a range that runs backwards");
        if (entry.keys.empty() && entry.messages.empty()) Finding("an entry without keys or messages");
        for (int key : entry.keys)
            if (!KeyName(key)) Finding("a key without a name: " + std::to_string(key));
        for (int pass : {entry.first, entry.last}) {
            std::vector<int> down = script.KeysAt(pass);
            for (int key : entry.keys)
                if (std::find(down.begin(), down.end(), key) == down.end()) Finding("a key missing from its pass");
            if (script.MessagesAt(pass).size() < entry.messages.size()) Finding("messages missing from their pass");
        }
    }
    return 0;
}
