// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Test-play: the level in the editor played from its start point, and the
// editor back as it was when the attempt ends (completed, the lives lost, or
// Back).
#pragma once

// From the editor: saves its state and starts the attempt; a level without a
// start point is not played, and says so.
void BeginTestPlay();
// The mode loop, after the play screen and its rules in every pass: a life
// lost starts the attempt again from the grid, not from a file, and the end
// of the attempt goes back to the editor.
void FollowTestPlay();
bool TestPlaying();
