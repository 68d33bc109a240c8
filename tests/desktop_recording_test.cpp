// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A session in the window as a key script: the keys of each pass, and its end
// as one Record key at the pass after the last.
#include "platform/desktop/recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api/winuser.h"
#include "platform/services/key_script.h"
#include "tests/support/support.h"

namespace {
void Pass(SessionRecording& recording, const std::vector<int>& keys, DWORD tick) {
    KeyStates states;
    for (int key : keys) states.Set(key, true);
    recording.PassEnded(states, tick);
}

TEST(DesktopRecording, KeysOfEachPassAndTheEnd) {
    TempFolder folder;
    SessionRecording recording(folder / "session.keys");
    Pass(recording, {}, 100000);
    Pass(recording, {VK_DOWN, VK_RETURN}, 100010);
    Pass(recording, {}, 100020);
    Pass(recording, {VK_F10, VK_LEFT}, 100030);  // the Record key's own pass is only the end
    ASSERT_TRUE(recording.Write());
    std::string script = ReadFile(folder / "session.keys");
    EXPECT_EQ(script,
              "# recorded in a window: PASS KEYS, with the tick of the pass\n"
              "1 Down Action  # tick 100010\n"
              "3 Left  # tick 100030\n"
              "4 Record  # the session ended\n");
    KeyScript parsed;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(script, parsed, error)) << error;
    EXPECT_EQ(parsed.KeysAt(4), std::vector<int>{VK_F10});
}

TEST(DesktopRecording, AFileThatCannotBeWrittenIsSaid) {
    TempFolder folder;
    SessionRecording recording(folder / "no folder/session.keys");
    Pass(recording, {VK_UP}, 100000);
    EXPECT_FALSE(recording.Write());
    EXPECT_TRUE(SessionRecording("").Write()) << "not recording";
}
}  // namespace
