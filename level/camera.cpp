// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "level/camera.h"

#include "core/game_state.h"
#include "core/geometry.h"

namespace {
// The view shows 22 columns and 25 rows, with the player in column 11 and row 12 of it.
constexpr int32_t kViewColumns = 22, kViewRows = 25;
constexpr int32_t kPlayerColumn = 11, kPlayerRow = 12;
// The fine offsets stay within half a cell either way.
constexpr int32_t kHalfCell = kTileSize / 2;
}  // namespace

void AimCamera() {
    Game.ViewTargetX = Game.PlayerX - kPlayerColumn;
    if (Game.PlayerX + (kViewColumns - kPlayerColumn) > Game.LevelWidth)
        Game.ViewTargetX = Game.LevelWidth - kViewColumns;
    Game.ViewTargetY = Game.PlayerY - kPlayerRow;
    if (Game.PlayerY + (kViewRows - kPlayerRow) > Game.LevelHeight)
        Game.ViewTargetY = Game.LevelHeight - kViewRows;
    if (Game.ViewTargetX < 0) Game.ViewTargetX = 0;
    if (Game.ViewTargetY < 0) Game.ViewTargetY = 0;
}

void MoveCamera(int32_t step) {
    if (Game.CameraX > Game.ViewTargetX) Game.CameraFineX -= step;
    if (Game.CameraX < Game.ViewTargetX) Game.CameraFineX += step;
    if (Game.CameraY > Game.ViewTargetY) Game.CameraFineY -= step;
    if (Game.CameraY < Game.ViewTargetY) Game.CameraFineY += step;
    if (Game.CameraFineX > kHalfCell) Game.CameraFineX -= kTileSize, Game.CameraX += 1;
    if (Game.CameraFineY > kHalfCell) Game.CameraFineY -= kTileSize, Game.CameraY += 1;
    if (Game.CameraFineX < -kHalfCell) Game.CameraFineX += kTileSize, Game.CameraX -= 1;
    if (Game.CameraFineY < -kHalfCell) Game.CameraFineY += kTileSize, Game.CameraY -= 1;
}
