// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/player.h"

#include "audio/sound.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/keys.h"
#include "game/timings.h"
#include "level/grid.h"
#include "platform/api/winbase.h"

namespace {
bool Slide(TileCode code) { return HasTileClass(code, ClassSlide); }
bool Floor(TileCode code) { return IsFloorTile(AskerPlayer, code); }
bool Solid(TileCode code) { return IsSolidTile(AskerPlayer, code); }
bool Ladder(TileCode code) { return IsLadderTile(AskerPlayer, code); }

// The digits follow a telephone pad, with 2 above 8.
bool DownHeld() { return KeyDown(VK_DOWN) || KeyDown('8'); }
bool UpHeld() { return KeyDown(VK_UP) || KeyDown('2'); }
bool RightHeld() { return KeyDown(VK_RIGHT) || KeyDown('6'); }
bool LeftHeld() { return KeyDown(VK_LEFT) || KeyDown('4'); }

uint32_t HangTime() {
    switch (Game.Difficulty) {
        case 1: return kJumpHangEasy;
        case 3: return kJumpHangHard;
        default: return kJumpHangNormal;
    }
}

// Called before each change of position made here, so that ReactToLeftCell has the old cell on the
// next frame.
void LeaveCell() {
    Game.PrevCellX = Game.PlayerX;
    Game.PrevCellY = Game.PlayerY;
}
}  // namespace

bool DirectionKeyHeld() { return DownHeld() || UpHeld() || RightHeld() || LeftHeld(); }

// Makes the player's own move for one frame. A fall takes up the whole call; otherwise the keys
// act in turn. A JumpStart other than 0 holds him in the air and bars a new jump.
void MovePlayer() {
    TileCode below = CellAt(Game.PlayerX, Game.PlayerY + 1);
    TileCode here = CellAt(Game.PlayerX, Game.PlayerY);
    bool supported = Floor(below) || Solid(below) || Ladder(below) || Ladder(here);
    bool falling;
    if (Game.JumpStart == 0) {
        falling = true;
        // Water holds him until WaterCounter reaches 20, then lets him sink one row if nothing
        // supports him.
        if (here == TileWater && Game.WaterCounter < 20) falling = false;
        if (Game.WaterCounter > 19) Game.WaterCounter = 1;
        if (supported) falling = false;
        if (Slide(here)) falling = false;
    } else {
        falling = false;
        // A jump that ends here still holds him for this frame, since falling is already false;
        // the fall can start with the next call.
        if (GetTickCount() - static_cast<uint32_t>(Game.JumpStart) > HangTime()) Game.JumpStart = 0;
        if (here == TileWater && (Game.WaterCounter == 5 || Game.WaterCounter == 15)) Game.JumpStart = 0;
        if (supported) Game.JumpStart = 0;
    }
    if (falling) {
        LeaveCell();
        Game.PlayerY += 1;
        return;
    }

    // Every permission comes from the grid as it is before any key acts.
    TileCode above = CellAt(Game.PlayerX, Game.PlayerY - 1);
    TileCode left = CellAt(Game.PlayerX - 1, Game.PlayerY);
    TileCode right = CellAt(Game.PlayerX + 1, Game.PlayerY);
    bool free = Game.KeyLatch == 0;
    // The bounds keep keyed steps within columns 1 to LevelWidth.
    bool mayStepLeft = free && !Solid(left) && left != TileSeeSawRightUp && Game.PlayerX >= 2;
    bool mayStepRight = free && !Solid(right) && right != TileSeeSawLeftUp && Game.PlayerX <= Game.LevelWidth - 1;
    bool mayStepDown = free && (Ladder(here) || Ladder(below)) && !Solid(below) && !Floor(below);
    bool mayClimb = free && Ladder(here) && !Solid(above) && !Floor(above);
    // Leaving out mayClimb means that Up moves him one row at most in a frame.
    bool mayJump = free && Game.PlayerY >= 2 && !Solid(above) &&
                   (Floor(below) || Solid(below) || Ladder(below) || below == TileWater) && !mayClimb &&
                   Game.JumpStart == 0;

    // A key is asked about only when it could move the player.
    bool sideways = false;
    if (mayStepDown && DownHeld()) {
        LeaveCell();
        Game.PlayerY += 1;
        Game.KeyLatch = Game.MoveRepeatFrames;
        Game.FacingX = 0;
    }
    if (mayClimb && UpHeld()) {
        LeaveCell();
        Game.PlayerY -= 1;
        Game.KeyLatch = Game.MoveRepeatFrames;
        Game.FacingX = 0;
    }
    // A jump sets no KeyLatch and the sideways permissions are already taken, so both can happen
    // in one frame: Up and Right from (5, 7) end at (6, 6), with (5, 6) recorded as the cell left.
    if (mayJump && UpHeld()) {
        LeaveCell();
        Game.PlayerY -= 1;
        Game.JumpStart = static_cast<int32_t>(GetTickCount());
        Game.FacingX = 0;
        PlaySample(Game.JumpSound);
    }
    if (mayStepRight && RightHeld()) {
        LeaveCell();
        Game.PlayerX += 1;
        sideways = true;
        Game.KeyLatch = Game.MoveRepeatFrames;
        Game.FacingX = 1;
    }
    if (mayStepLeft && LeftHeld()) {
        LeaveCell();
        Game.PlayerX -= 1;
        sideways = true;
        Game.KeyLatch = Game.MoveRepeatFrames;
        Game.FacingX = -1;
    }
    // A pause waits for a frame without a sideways step.
    if (KeyDown(VK_F8) && !sideways) Game.GameMode = ModePause;
}

// Later tests override earlier ones, so a lost life beats a finished level. currentCell may have
// been read before ConveyorStep carried the player on, so the deadly test reads his present cell
// afresh.
void CheckPlayerEnd(TileCode currentCell) {
    if (currentCell == TileExitOpen) Game.GameMode = ModeLevelDone;
    TileCode cell = CellAt(Game.PlayerX, Game.PlayerY);
    if (Game.PlayerY > Game.LevelHeight) Game.GameMode = ModeLifeLost;
    if (HasTileClass(cell, ClassDeadly)) Game.GameMode = ModeLifeLost;
}
