// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A block of cells as level makers share it: one row a line, in the level
// file's tile characters (a space for an empty cell).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Longer text is no block of the grid's: it is refused without being read through.
constexpr size_t kLongestLevelText = 64 * 1024;

// The cells of columns x0 to x1 and rows y0 to y1, both inclusive.
std::string BlockAsText(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The rows of a block; false with the reason when a character is no tile.
bool ParseLevelText(const std::string& text, std::vector<std::string>& rows, std::string& problem);
