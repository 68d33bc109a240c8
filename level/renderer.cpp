// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "level/renderer.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/geometry.h"
#include "gfx/blit.h"
#include "level/grid.h"

namespace {
constexpr int32_t kWindowLeft = -8, kWindowRight = 180, kWindowTop = -8, kWindowBottom = 200;

// The first and last cell whose position (cell - camera)·kTileSize - fine lands in [low, high].
int32_t FirstVisible(int32_t camera, int32_t fine, int32_t low) {
    int32_t offset = low + fine;  // (cell - camera)·kTileSize must be at least this
    return camera + (offset >= 0 ? (offset + kTileSize - 1) / kTileSize : -(-offset / kTileSize));
}

int32_t LastVisible(int32_t camera, int32_t fine, int32_t high) {
    int32_t offset = high + fine;
    return camera + (offset >= 0 ? offset / kTileSize : -((-offset + kTileSize - 1) / kTileSize));
}
}  // namespace

ScreenPoint CellOnScreen(int32_t column, int32_t row) {
    return {(column - Game.CameraX) * kTileSize - Game.CameraFineX,
            (row - Game.CameraY) * kTileSize - Game.CameraFineY};
}

bool InViewWindow(int32_t screenX, int32_t screenY) {
    return screenX >= kWindowLeft && screenX <= kWindowRight && screenY >= kWindowTop && screenY <= kWindowBottom;
}

namespace {
// The picture a catalogue entry shows in this animation phase, or null when
// nothing is drawn for it.
const Picture* PictureOfTile(const TileInfo* tile, int32_t editorMode) {
    if (!tile || tile->code == TileEmpty) return nullptr;
    if (tile->editorOnly && editorMode != 1) return nullptr;
    int picture = tile->pictures[0];
    if (tile->pictures[1] != 0) {
        if (Game.AnimPhase < 1 || Game.AnimPhase > 4) return nullptr;
        picture = tile->pictures[Game.AnimPhase - 1];
    }
    return Game.Pictures[picture];
}

void DrawPicture(int32_t screenX, int32_t screenY, const Picture* picture) {
    Blit(Game.BackBuffer, screenX, screenY, kTileSize, kTileSize, picture, Game.TransparentColour, 0, 0);
}
}  // namespace

void DrawCell(int32_t screenX, int32_t screenY, TileCode code, int32_t editorMode) {
    const Picture* picture = PictureOfTile(FindTile(code), editorMode);
    if (picture) DrawPicture(screenX, screenY, picture);
}

namespace {
// The walk's rows end at 150, but the view of a level taller than that scrolls on to
// its last row: those rows are drawn too, down to the grid's last whole row.
int32_t LastDrawnRow() {
    constexpr int32_t kLastWholeRow = kGridCells / kGridWidth - 1;
    return std::min(std::max(kGridWidth, Game.LevelHeight - 1), kLastWholeRow);
}
}  // namespace

void DrawLevel(int32_t editorMode) {
    // With no surface to draw into (a tool playing without a display) every blit would do nothing.
    if (!Game.BackBuffer.Origin) return;

    // The catalogue is looked up once a frame, not once a cell.
    const Picture* pictures[kTileCodes];
    for (TileCode code = 0; code < kTileCodes; code++) pictures[code] = PictureOfTile(FindTile(code), editorMode);

    // Only the cells whose position lies in the view window are visited:
    // the same cells, in the same column-by-column order, as a walk over all
    // of columns and rows 1 to 150 (the grid's width, for the rows too) with the window test.
    int32_t firstX = std::max(1, FirstVisible(Game.CameraX, Game.CameraFineX, kWindowLeft));
    int32_t lastX = std::min(kGridWidth, LastVisible(Game.CameraX, Game.CameraFineX, kWindowRight));
    int32_t firstY = std::max(1, FirstVisible(Game.CameraY, Game.CameraFineY, kWindowTop));
    int32_t lastY = std::min(LastDrawnRow(), LastVisible(Game.CameraY, Game.CameraFineY, kWindowBottom));
    for (int32_t x = firstX; x <= lastX; x++)
        for (int32_t y = firstY; y <= lastY; y++) {
            TileCode code = CellAt(x, y);
            if (code < 0 || code >= kTileCodes || !pictures[code]) continue;
            ScreenPoint at = CellOnScreen(x, y);
            DrawPicture(at.x, at.y, pictures[code]);
        }
}
