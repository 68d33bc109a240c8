// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Key scripts answer which keys are down in a pass from an index made once,
// and give the same keys as the entries say, however they overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/api/winuser.h"
#include "platform/services/key_script.h"

namespace {
// What the entries say about a pass, read straight from them.
std::vector<int> Entries(const KeyScript& script, int pass) {
    std::vector<int> keys;
    for (const auto& entry : script.entries)
        if (pass >= entry.first && pass <= entry.last) keys.insert(keys.end(), entry.keys.begin(), entry.keys.end());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::vector<UINT> EntryMessages(const KeyScript& script, int pass) {
    std::vector<UINT> messages;
    for (const auto& entry : script.entries)
        if (pass >= entry.first && pass <= entry.last)
            for (const auto& message : entry.messages) messages.push_back(message.message);
    return messages;
}

std::vector<UINT> MessagesAt(const KeyScript& script, int pass) {
    std::vector<UINT> messages;
    for (const auto& message : script.MessagesAt(pass)) messages.push_back(message.message);
    return messages;
}

TEST(KeyScripts, EveryPassGivesWhatItsEntriesSay) {
    const char* scripts[] = {
        "",
        "0 Up\n",
        "5 Action\n10 Action\n50-120 Right\n",
        "3-9 Up\n5-6 Up Left\n6-12 Left\n",          // overlapping, the same key twice
        "20-30 Down\n0-4 Right\n4 Right Right\n",     // out of order, a key twice on a line
        "7-7 Star\n8-8 Star\n9 Hash\n",               // adjacent ranges of one key
        "2-40 Action\n10-20 Action\n15 Back\n40 Record\n",
        "4 Tap 10 20\n3-6 Up\n4-5 Type ab\n5 Wheel 1 3 4\n",  // messages beside keys, in the script's order
        "9-12 Hover 1 1\n10 Press 5 5\n11 Release 5 5\n10-11 Command Undo\n",
    };
    for (const char* text : scripts) {
        KeyScript script;
        std::string error;
        ASSERT_TRUE(ParseKeyScript(text, script, error)) << error;
        for (int pass = 0; pass <= 130; pass++) {
            EXPECT_EQ(script.KeysAt(pass), Entries(script, pass)) << text << pass;
            EXPECT_EQ(MessagesAt(script, pass), EntryMessages(script, pass)) << text << pass;
        }
    }
}

TEST(KeyScripts, TheLastPassAScriptCanNameHasItsKeys) {
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript("999999990-999999999 Up\n", script, error)) << error;
    EXPECT_EQ(script.KeysAt(999999999), std::vector<int>{VK_UP});
    EXPECT_EQ(script.KeysAt(999999989), std::vector<int>{});
}
}  // namespace
