/*
 * Runs one frame of a level in play: the grid reacts to the cell the player left and the one he
 * stands on, then he and the movers move, and the camera and drawing follow. The steps share their
 * state through Game and through the tile code that the cell reactions pass on, so each one
 * depends on what the steps before it did to the grid.
 */
#include "PlayScreen.h"

#include "Mechanisms.h"
#include "Player.h"
#include "audio/Sound.h"
#include "core/GameState.h"
#include "core/Geometry.h"
#include "gfx/Blit.h"
#include "gfx/Text.h"
#include "level/Camera.h"
#include "level/Grid.h"
#include "level/Renderer.h"

namespace {
// The play camera moves a whole cell a frame; the view settles when it first stands on its target.
void FollowPlayer() {
    AimCamera();
    // Tested before this frame's camera move, so a view that arrives now settles next frame at the
    // earliest, and the player first moves the frame after that.
    if (Game.ViewSettled == 0 && Game.CameraX == Game.ViewTargetX && Game.CameraY == Game.ViewTargetY)
        Game.ViewSettled = 1;
    MoveCamera(8);
}

void DrawPicture(int number, int32_t x, int32_t y, int32_t size) {
    Blit(Game.BackBuffer, x, y, size, size, Game.Pictures[number], Game.TransparentColour, 0, 0);
}
}  // namespace

void PlayFrame() {
    ClearFrame();

    if (!DirectionKeyHeld()) Game.KeyLatch = 0;
    if (Game.KeyLatch > 0) Game.KeyLatch -= 1;

    if (Game.PrevCellX != 0) ReactToLeftCell();

    if (Game.NameBannerX > -640) {
        Game.NameBannerX -= 4;
        // While the counter is positive the banner stands still at x 0; below that it scrolls left
        // until it reaches -640.
        int32_t x = Game.NameBannerX <= 0 ? Game.NameBannerX : 0;
        PrintText(Game.FontPicture, x, 100, kFontCellWidth, kFontCellHeight, Game.LevelName);
    }

    Game.AnimPhase += 1;
    if (Game.AnimPhase == 5) Game.AnimPhase = 1;

    TileCode current = ReactToPlayerCell();
    ConveyorStep(current);
    OpenExits();
    // The toggle rewrites the grid, so the player's cell is read again before the next test and
    // CheckPlayerEnd use it.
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

    // Cells to pixels: player column 12, camera column 10 and a fine offset of 3 give (12 - 10) *
    // 8 - 3 = 13.
    int32_t playerX = (Game.PlayerX - Game.CameraX) * 8 - Game.CameraFineX;
    int32_t playerY = (Game.PlayerY - Game.CameraY) * 8 - Game.CameraFineY;
    DrawPicture(108, playerX, playerY, 8);
    if (Game.ViewSettled == 0) DrawPicture(132, playerX - 8, playerY - 8, 24);
    for (int32_t i = 1; i <= Game.Lives; i++) DrawPicture(108, 8 * (i - 1), 208, 8);

    PresentFrame();
}
