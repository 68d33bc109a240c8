// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/mechanisms.h"

#include <array>
#include <iterator>

#include "audio/sound.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "game/timings.h"
#include "gfx/blit.h"
#include "level/grid.h"
#include "level/renderer.h"
#include "platform/api/winbase.h"

namespace {
bool SlidesRight(TileCode code) { return code == TileSlideRight || code == TileFlipSlide; }
bool Solid(TileCode code) { return IsSolidTile(AskerPlayer, code); }
bool SolidForBats(TileCode code) { return IsSolidTile(AskerBat, code); }

// Milliseconds a mover waits between steps.
uint32_t MoverDelay() {
    // Any other difficulty gives 0, and as UpdateMovers asks for more than the delay, a mover then
    // steps once the tick count has changed.
    switch (Game.Difficulty) {
        case 1: return kMoverDelayEasy;
        case 2: return kMoverDelayNormal;
        case 3: return kMoverDelayHard;
        default: return 0;
    }
}

// Time since a tick stored in the record; the tick count wraps, so the difference is unsigned.
uint32_t Since(int32_t tick) { return GetTickCount() - static_cast<uint32_t>(tick); }

// A switch sweep over columns and rows 1 to 149, one short of OpenExits: each
// cell changes by the first rule that matches. The rules are made a table first and
// the cells, all within the grid, are walked by index, a column at a time: a sweep
// reads over twenty thousand cells.
void Sweep(const TileCode (&rules)[4][2]) {
    constexpr TileCode kUnchanged = -1;
    std::array<TileCode, kTileCodes> becomes;
    becomes.fill(kUnchanged);
    // Set from the last rule back, so that the first that matches a code has the say.
    for (size_t rule = std::size(rules); rule-- > 0;)
        if (rules[rule][0] >= 0 && rules[rule][0] < kTileCodes) becomes[rules[rule][0]] = rules[rule][1];
    // Adding kGridWidth to an index goes one row down. Each cell is looked up once, so a door just
    // closed is not opened again by the reverse rule.
    for (int32_t x = 1; x < kGridWidth; x++)
        for (int32_t index = CellIndex(x, 1); index <= CellIndex(x, kGridWidth - 1); index += kGridWidth) {
            TileCode code = CellAtIndex(index);
            if (code >= 0 && code < kTileCodes && becomes[code] != kUnchanged) SetCellAtIndex(index, becomes[code]);
        }
    PlaySample(Game.ClickSound);
}

// Sends the player to the next teleporter of the same colour, scanning column by column. The
// second pass wraps round: from (10, 2), with the only other one at (3, 5), the first pass just
// notes his own cell and the second finds (3, 5). With no partner the second pass picks his own
// cell, so he stays put and the sound still plays.
void Teleport(TileCode colour) {
    bool passedOwnCell = false, moved = false;
    for (int pass = 0; pass < 2; pass++)
        for (int32_t x = 0; x <= Game.LevelWidth; x++)
            for (int32_t y = 0; y <= Game.LevelHeight; y++) {
                if (passedOwnCell && CellAt(x, y) == colour && !moved) {
                    Game.PlayerX = x;
                    Game.PlayerY = y;
                    PlaySample(Game.BeamSound);
                    moved = true;
                }
                // Marked after the match test, so that his own cell cannot match in the first
                // pass.
                if (x == Game.PlayerX && y == Game.PlayerY && !passedOwnCell) passedOwnCell = true;
            }
}

// The column is settled first and the row is then tested in the new column, so a bat does not cut
// a corner through a solid cell. testedRow hands back the row before the step, which UpdateMovers
// compares with the player's.
void StepBat(Mover& bat, int32_t& testedRow) {
    int32_t X = bat.x, Y = bat.y;
    TileCode across = CellAt(X + bat.dx, Y);
    if (!SolidForBats(across)) bat.x = X + bat.dx;
    if (SolidForBats(across) || X == 1 || X == Game.LevelWidth) bat.dx = -bat.dx;
    TileCode down = CellAt(bat.x, Y + bat.dy);
    if (!SolidForBats(down)) bat.y = Y + bat.dy;
    if (SolidForBats(down) || Y == 1 || Y == Game.LevelHeight) bat.dy = -bat.dy;
    testedRow = Y;
}

// Moves a rock by the cells around its position on entry; X and Y keep that position while move
// changes the rock. Moves add up: a lift's rise and a fall in the same step cancel out, and moved
// still holds back the sideways roll.
void StepRock(Mover& rock) {
    int32_t X = rock.x, Y = rock.y;
    TileCode below = CellAt(X, Y + 1), here = CellAt(X, Y);
    bool slide = here == TileSlideLeft || SlidesRight(here);
    // In water a rock sinks only on a step that finds WaterCounter at 1 or less, the value
    // MovePlayer resets it to just before the movers run.
    bool falls = !((here == TileWater && Game.WaterCounter > 1) || IsFloorTile(AskerPlayer, below) || Solid(below) || slide);
    bool moved = false;
    auto move = [&](int32_t dx, int32_t dy, bool setDirection, int32_t direction) {
        rock.x += dx;
        rock.y += dy;
        if (setDirection) rock.dx = direction;
        moved = true;
    };
    TileCode downLeft = CellAt(X - 1, Y + 1), downRight = CellAt(X + 1, Y + 1);
    TileCode left = CellAt(X - 1, Y), right = CellAt(X + 1, Y);
    if (here == TileLift && !Solid(CellAt(X, Y - 1))) move(0, -1, false, 0);
    if (here == TileSlideLeft && downLeft == TileSlideLeft) move(-1, 1, true, -1);
    if (SlidesRight(here) && SlidesRight(downRight)) move(1, 1, true, 1);
    if (here == TileSlideLeft && downLeft != TileSlideLeft && !Solid(left)) move(-1, 0, true, -1);
    if (SlidesRight(here) && !SlidesRight(downRight) && !Solid(right)) move(1, 0, true, 1);
    if (here == TileSlideLeft && downLeft != TileSlideLeft && Solid(left)) move(0, 1, false, 0);
    if (SlidesRight(here) && !SlidesRight(downRight) && Solid(right)) move(0, 1, false, 0);
    if (falls) move(0, 1, false, 0);
    if (!moved) {
        // With no other move the rock rolls on until a solid cell sets dx to 0; it then rests
        // until a slide or the player gives it a direction.
        if (Solid(CellAt(X + rock.dx, Y))) rock.dx = 0;
        rock.x = rock.x + rock.dx;
    }
    // The switch is the one in the cell the rock had on entry. The toggle turns it off, so a rock
    // at rest there does not fire it at each step.
    if (here == TileDoorSwitchOn) ToggleDoors();
    if (CellAt(X, Y) == TileFloorSwitchOn) ToggleFlipTiles();
}

// A mover is drawn with the picture of its start cell.
void DrawMover(const Mover& mover) {
    ScreenPoint at = CellOnScreen(mover.x, mover.y);
    if (!InViewWindow(at.x, at.y)) return;
    const TileInfo* start = FindTile(mover.kind == MoverBat ? TileBatStart : TileRockStart);
    Blit(Game.BackBuffer, at.x, at.y, kTileSize, kTileSize, Game.Pictures[start->pictures[0]], Game.TransparentColour,
         0, 0);
}
}  // namespace

// Handles the cell recorded by LeaveCell. Clearing PrevCellX at the end makes it run once per
// recorded move, which also keeps a teleported player from being sent on again before he next
// moves himself.
void ReactToLeftCell() {
    TileCode cell = CellAt(Game.PlayerX, Game.PlayerY);
    int32_t px = Game.PrevCellX, py = Game.PrevCellY;
    if (HasTileClass(cell, ClassTeleporter)) Teleport(cell);
    // A collapsing floor wears one step under the cell left; a ClikWall shuts behind.
    TileCode below = CellAt(px, py + 1);
    if (HasTileClass(below, ClassCollapsing)) SetCell(px, py + 1, FindTile(below)->becomes[0]);
    TileCode left = CellAt(px, py);
    if (HasTileClass(left, ClassShuts)) SetCell(px, py, FindTile(left)->becomes[0]);
    if (CellAt(px, py) == TileSeeSawFlat) {
        // Stepping off to the right leaves LeftUp, which MovePlayer lets him enter from the right
        // but not from the left; RightUp is the mirror case.
        if (px == Game.PlayerX - 1) SetCell(px, py, TileSeeSawLeftUp);
        if (px == Game.PlayerX + 1) SetCell(px, py, TileSeeSawRightUp);
    }
    Game.PrevCellX = 0;
    Game.PrevCellY = 0;
}

TileCode ReactToPlayerCell() {
    TileCode cell = CellAt(Game.PlayerX, Game.PlayerY);
    if (cell == TileSphere) {
        Game.SpheresTaken++;
        SetCell(Game.PlayerX, Game.PlayerY, TileEmpty);
        PlaySample(Game.PickupSound);
    }
    // Flat while he stands on it, so that ReactToLeftCell can tilt it by the side he leaves on.
    if (cell == TileSeeSawRightUp || cell == TileSeeSawLeftUp) SetCell(Game.PlayerX, Game.PlayerY, TileSeeSawFlat);
    return cell;
}

// Carries the player by travelator, lift or slide. The code in here is read once, but neighbours
// are read at the current x and y, so moves can chain: a slide from (5, 5) to (4, 6), with no
// slide at (3, 7) and (3, 6) free, goes on to (3, 6) in the same call.
bool ConveyorStep(TileCode& cell) {
    if (Since(Game.StepClock) <= kConveyorStep) return false;
    Game.StepClock = static_cast<int32_t>(GetTickCount());
    int32_t& x = Game.PlayerX;
    int32_t& y = Game.PlayerY;
    TileCode below = CellAt(x, y + 1);
    if (below == TileTravelatorLeft && !Solid(CellAt(x - 1, y))) x--;
    if (below == TileTravelatorRight && !Solid(CellAt(x + 1, y))) x++;
    TileCode here = CellAt(x, y);
    cell = here;
    if (here == TileLift && !Solid(CellAt(x, y - 1))) y--;
    if (here == TileSlideLeft && CellAt(x - 1, y + 1) == TileSlideLeft) x--, y++;
    if (SlidesRight(here) && SlidesRight(CellAt(x + 1, y + 1))) x++, y++;
    if (here == TileSlideLeft && CellAt(x - 1, y + 1) != TileSlideLeft && !Solid(CellAt(x - 1, y))) {
        x--;
        Game.JumpStart = 1000;  // a jump long over: no fall this frame, and it ends at once
    }
    if (SlidesRight(here) && !SlidesRight(CellAt(x + 1, y + 1)) && !Solid(CellAt(x + 1, y))) {
        x++;
        Game.JumpStart = 1000;
    }
    if (here == TileSlideLeft && CellAt(x - 1, y + 1) != TileSlideLeft && Solid(CellAt(x - 1, y))) y++;
    if (SlidesRight(here) && !SlidesRight(CellAt(x + 1, y + 1)) && Solid(CellAt(x + 1, y))) y++;
    return true;
}

void OpenExits() {
    // ExitOpened keeps the scan from running again on later frames. With both sphere counts at 0
    // the exits open at the first call.
    if (Game.SpheresTaken != Game.SpheresTotal || Game.ExitOpened != 0) return;
    Game.ExitOpened = 1;
    for (int32_t x = 1; x <= kGridWidth; x++)
        for (int32_t y = 1; y <= kGridWidth; y++)
            if (CellAt(x, y) == TileExitClosed) SetCell(x, y, TileExitOpen);
}

void ToggleDoors() {
    constexpr TileCode kRules[][2] = {{TileDoorOpen, TileDoorClosed},
                                      {TileDoorSwitchOn, TileDoorSwitchOff},
                                      {TileDoorClosed, TileDoorOpen},
                                      {TileDoorSwitchOff, TileDoorSwitchOn}};
    Sweep(kRules);
}

void ToggleFlipTiles() {
    constexpr TileCode kRules[][2] = {{TileFloorSwitchOn, TileFloorSwitchOff},
                                      {TileFlipFloor, TileFlipSlide},
                                      {TileFloorSwitchOff, TileFloorSwitchOn},
                                      {TileFlipSlide, TileFlipFloor}};
    Sweep(kRules);
}

void UpdateMovers() {
    for (int32_t i = 1; i <= Game.MoverCount; i++) {
        Mover& mover = Game.Movers[i];
        TileCode start = CellAt(mover.x, mover.y);
        // The start tile is cleared because the mover is drawn separately, wherever it has got to.
        if (start == TileBatStart || start == TileRockStart) SetCell(mover.x, mover.y, TileEmpty);
        bool steps = Since(mover.last) > MoverDelay();
        if (mover.kind == MoverBat) {
            int32_t testedRow = mover.y;
            if (steps) {
                mover.last = static_cast<int32_t>(GetTickCount());
                StepBat(mover, testedRow);
            }
            // Tested on every frame, step or not, so a player who walks into a waiting bat is
            // caught too.
            if (Game.PlayerX == mover.x && Game.PlayerY == testedRow) Game.GameMode = ModeLifeLost;
        } else if (mover.kind == MoverRock) {
            if (steps) {
                mover.last = static_cast<int32_t>(GetTickCount());
                StepRock(mover);
            }
            // A rock in the player's cell takes his facing and rolls that way at a later step;
            // after a climb or jump FacingX is 0, which gives it no direction.
            if (Game.PlayerX == mover.x && Game.PlayerY == mover.y) mover.dx = Game.FacingX;
        }
        DrawMover(mover);
    }
}
