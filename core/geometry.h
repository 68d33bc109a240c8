// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixed sizes the game is laid out in: the screen, the cell, the font
// cell, the grid, and where the view starts.
#pragma once
#include <cstdint>

// The phone's display, 176 by 220 pixels.
constexpr int32_t kScreenWidth = 176;
constexpr int32_t kScreenHeight = 220;

// A grid cell is 8 by 8 pixels on screen.
constexpr int32_t kTileSize = 8;

// Every text is drawn in 8 by 13 cells of the font strip.
constexpr int32_t kFontCellWidth = 8;
constexpr int32_t kFontCellHeight = 13;

// The level grid: cell (x, y) is entry x + kGridWidth y of its 25,000, whatever
// the level's size, so rows 0 to kGridRows - 1 hold at least one cell.
constexpr int32_t kGridWidth = 150;
constexpr int kGridCells = 25000;
constexpr int32_t kGridRows = (kGridCells + kGridWidth - 1) / kGridWidth;

// The view's first column when the editor is set up (and at process start),
// and after a level load or save: the view scrolls in from the left.
constexpr int32_t kEditorCameraStartX = -17;
constexpr int32_t kLoadCameraStartX = -27;
