// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A level in play, in-process: the whole start-up on the headless back end
// (pictures, sounds, a display), a level from a map, and frames on demand.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/support.h"

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a level drawn as rows of file characters (the first row is row 0).
    void Load(const std::vector<std::string>& rows);
    // Runs mode-loop passes with no key until the view has settled.
    void Settle();
    // One pass of the mode loop with these keys held; returns the sounds it played.
    std::vector<std::string> Pass(const std::vector<int>& keys = {});
    // Several passes with the same keys.
    void Passes(int count, const std::vector<int>& keys = {});
    int Cell(int x, int y);
    // Whether the display shows exactly this text, in the game's font, at x, y.
    bool Shows(const char* text, int x, int y);
    std::string Songs() const { return songs; }

    TempFolder folder;
    std::string songs;
};
