// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws tiles, and the level through the camera, into the back buffer.
#pragma once
#include <cstdint>

#include "level/tiles.h"

// A position on the screen, in pixels.
struct ScreenPoint {
    int32_t x, y;
};

// Where a cell's top left corner lies on the screen, through the camera.
ScreenPoint CellOnScreen(int32_t column, int32_t row);
void DrawCell(int32_t screenX, int32_t screenY, TileCode code, int32_t editorMode);
void DrawLevel(int32_t editorMode);
// Whether a position lies in the view window (cells just off the screen count).
bool InViewWindow(int32_t screenX, int32_t screenY);
