// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The values of GameMode: the screen the mode loop runs. A pass with any
// other value (2, 3, 8, 12, 14) runs no screen.
#pragma once
#include <cstdint>

constexpr int32_t ModeFindingLevels = 0;
constexpr int32_t ModeTitle = 1;
constexpr int32_t ModeLoadLevel = 4;
constexpr int32_t ModePlay = 5;
constexpr int32_t ModeLifeLost = 6;
constexpr int32_t ModeLevelDone = 7;
constexpr int32_t ModeEditor = 9;
constexpr int32_t ModePause = 10;
constexpr int32_t ModeEditorMenu = 11;
constexpr int32_t ModeRating = 13;
constexpr int32_t ModeCredits = 15;
constexpr int32_t ModeOptions = 16;
