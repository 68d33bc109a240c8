// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window's settings kept between runs: what is written reads back, and a
// bad line is skipped without losing the others.
#include <gtest/gtest.h>

#include "host/settings.h"
#include "tests/support/support.h"

namespace {
TEST(Settings, WhatIsWrittenReadsBack) {
    TempFolder folder;
    // The scale and both flags differ from what a missing file gives (3, false, false), so a field
    // lost in writing or reading would show.
    WindowSettings kept{.scale = 2, .fullScreen = true, .volume = 40, .muted = true};
    std::string error;
    // The test makes only the temporary folder, so the write has to create config/moxtrel itself.
    ASSERT_TRUE(WriteSettings(folder / "config/moxtrel/settings.conf", kept, error)) << error;
    std::vector<std::string> messages;
    WindowSettings read = ReadSettings(folder / "config/moxtrel/settings.conf", messages);
    // The streamed part is evaluated only when the check fails, and then messages has a first
    // element.
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(read.scale, 2);
    EXPECT_TRUE(read.fullScreen);
    EXPECT_EQ(read.volume, 40);
    EXPECT_TRUE(read.muted);
}

// A missing file is the normal state of a first start: it yields defaults and no message.
TEST(Settings, NoFileGivesTheFirstStartsWindow) {
    TempFolder folder;
    std::vector<std::string> messages;
    WindowSettings read = ReadSettings(folder / "settings.conf", messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(read.scale, 3);
    EXPECT_FALSE(read.fullScreen);
    EXPECT_EQ(read.volume, WindowSettings::kFullVolume);
    EXPECT_FALSE(read.muted);
}

TEST(Settings, BadLinesAreSkippedAndNamed) {
    std::vector<std::string> problems;
    WindowSettings read = ParseSettings("# mine\nscale = 0\nvolume = 70\nfullscreen = maybe\nloud\nscale = 4\nmuted = yes\n",
                                        problems);
    const std::vector<std::string> expected = {
        "line 2: \"scale = 0\" is no setting this game has",
        "line 4: \"fullscreen = maybe\" is no setting this game has",
        "line 5: \"loud\" is no setting this game has",
    };
    EXPECT_EQ(problems, expected);
    EXPECT_EQ(read.scale, 4);
    EXPECT_EQ(read.volume, 70);
    EXPECT_FALSE(read.fullScreen);
    EXPECT_TRUE(read.muted);
}
}  // namespace
