// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the play and draw benchmarks share: the shipped levels to measure on,
// and a display opened as start-up opens it.
#pragma once
#include <string>
#include <vector>

// Host paths of every shipped level, in the order of their paths.
std::vector<std::string> ShippedLevels();
// Host paths of the shipped levels with the fewest and the most cells.
std::string SmallestShippedLevel();
std::string LargestShippedLevel();
// Opens the display, makes the frame surfaces and loads every picture; false when the display does not open.
bool OpenBenchDisplay();
