// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/play_screen.h"

#include "audio/sound.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "game/mechanisms.h"
#include "game/player.h"
#include "gfx/blit.h"
#include "gfx/frame.h"
#include "gfx/text.h"
#include "level/camera.h"
#include "level/grid.h"
#include "level/renderer.h"

namespace {
// The player figure (also the lives icon), and the ring drawn around him
// while the view settles: a cell's size and one cell more on every side.
constexpr int kPlayerPicture = 108;
constexpr int32_t kRingSize = 3 * kTileSize;
// The lives icons stand in the row below the view.
constexpr int32_t kLivesY = 208;

// The play camera moves a whole cell a frame; the view settles when it first stands on its target.
void FollowPlayer() {
    AimCamera();
    if (Game.ViewSettled == 0 && Game.CameraX == Game.ViewTargetX && Game.CameraY == Game.ViewTargetY)
        Game.ViewSettled = 1;
    MoveCamera(kTileSize);
}

void DrawPicture(int number, int32_t x, int32_t y, int32_t size) {
    Blit(Game.BackBuffer, x, y, size, size, Game.Pictures[number], Game.TransparentColour, 0, 0);
}
}  // namespace

void PlayFrame() {
    ClearFrame();

    // A latch of 0 or 1 comes to 0 this frame held or not: the keys are asked only
    // when they count (a tool that plays many moves from one state goes by which keys are asked).
    if (Game.KeyLatch > 1 && !DirectionKeyHeld()) Game.KeyLatch = 0;
    if (Game.KeyLatch > 0) Game.KeyLatch -= 1;

    if (Game.PrevCellX != 0) ReactToLeftCell();

    if (Game.NameBannerX > -640) {
        Game.NameBannerX -= 4;
        int32_t x = Game.NameBannerX <= 0 ? Game.NameBannerX : 0;
        PrintText(Game.FontPicture, x, 100, kFontCellWidth, kFontCellHeight, Game.LevelName);
    }

    Game.AnimPhase += 1;
    if (Game.AnimPhase == 5) Game.AnimPhase = 1;

    TileCode current = ReactToPlayerCell();
    ConveyorStep(current);
    OpenExits();
    if (current == TileDoorSwitchOn) {
        ToggleDoors();
        current = CellAt(Game.PlayerX, Game.PlayerY);
    }
    if (current == TileFloorSwitchOn) {
        ToggleFlipTiles();
        current = CellAt(Game.PlayerX, Game.PlayerY);
    }
    CheckPlayerEnd(current);
    Game.WaterCounter += 1;

    if (Game.ViewSettled == 1) {
        MovePlayer();
        if (Game.MoverCount > 0) UpdateMovers();
        if (Game.MusicPlaying == 0 && Game.MusicOn == 1) {
            PlayMusic(Game.GameSong);
            Game.MusicPlaying = 2;
        }
    }

    FollowPlayer();
    DrawLevel(0);

    ScreenPoint player = CellOnScreen(Game.PlayerX, Game.PlayerY);
    DrawPicture(kPlayerPicture, player.x, player.y, kTileSize);
    if (Game.ViewSettled == 0) DrawPicture(kRingPicture, player.x - kTileSize, player.y - kTileSize, kRingSize);
    for (int32_t i = 1; i <= Game.Lives; i++) DrawPicture(kPlayerPicture, kTileSize * (i - 1), kLivesY, kTileSize);

    PresentFrame();
}
