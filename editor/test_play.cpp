// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/test_play.h"

#include <cstdint>
#include <vector>

#include "audio/sound.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/keys.h"
#include "editor/undo_history.h"
#include "level/grid.h"
#include "level/level_check.h"
#include "platform/api/host_commands.h"
#include "platform/api/winuser.h"
#include "store/level_file.h"

namespace {
// Lends the editor's level to the running game and takes it back afterwards. BeginTestPlay copies
// the grid and the editor's part of Game into saved and sets playing. FollowTestPlay then judges
// by the game mode whether to carry on, start over or return. Starting over and returning both
// write the saved cells back over the grid.
constexpr int32_t kTestLives = 2;  // as a game from the title starts: three lives

// The editor as the attempt found it.
struct EditorView {
    int32_t playerX, playerY, cameraX, cameraY, cameraFineX, cameraFineY, tile, nextTile, nextGroupTile;
    int32_t markX, markY, width, height, lives;
    std::vector<TileCode> cells;
};

// Play, its pause, and a life lost or the level done until their rules run on the next pass.
bool InAttempt(int32_t mode) {
    return mode == ModePlay || mode == ModePause || mode == ModeLifeLost || mode == ModeLevelDone;
}

bool playing = false;
EditorView saved;

EditorView Remember() {
    // The braces fill EditorView by position, so this order must match its fields; two swapped
    // numbers would still compile.
    return {Game.PlayerX,   Game.PlayerY,         Game.CameraX,           Game.CameraY,     Game.CameraFineX,
            Game.CameraFineY, Game.EditorTile,    Game.EditorNextTile,    Game.EditorNextGroupTile,
            Game.BlockMarkX, Game.BlockMarkY,     Game.LevelWidth,        Game.LevelHeight, Game.Lives,
            GridCells()};
}

void RestoreCells() {
    for (int32_t index = 0; index < kGridCells; index++) SetCellAtIndex(index, saved.cells[index]);
}

void StartAttempt() {
    RestoreCells();
    PlayLevelInGrid();
}

void BackToEditor() {
    playing = false;
    if (Game.MusicPlaying == 2) StopMusic(Game.GameSong);
    Game.MusicPlaying = 0;
    RestoreCells();
    Game.PlayerX = saved.playerX;
    Game.PlayerY = saved.playerY;
    Game.CameraX = saved.cameraX;
    Game.CameraY = saved.cameraY;
    Game.CameraFineX = saved.cameraFineX;
    Game.CameraFineY = saved.cameraFineY;
    Game.EditorTile = saved.tile;
    Game.EditorNextTile = saved.nextTile;
    Game.EditorNextGroupTile = saved.nextGroupTile;
    Game.BlockMarkX = saved.markX;
    Game.BlockMarkY = saved.markY;
    Game.LevelWidth = saved.width;
    Game.LevelHeight = saved.height;
    Game.Lives = saved.lives;
    Game.MoverCount = 0;
    Game.LevelNumber = EditorLevelNumber;
    Game.EditorActive = 1;
    Game.KeyLatch = 1;
    Game.GameMode = ModeEditor;
}
}  // namespace

void BeginTestPlay() {
    LevelFaults faults = CheckLevelCells();
    // Only a missing start point refuses the attempt, before anything is saved or changed; a level
    // with other faults is still played.
    if (faults.starts == 0) {
        HostNotice("Test-play: the level has no start point");
        return;
    }
    // Taken before Lives is set below, or the editor would get the attempt's lives back instead of
    // its own.
    saved = Remember();
    playing = true;
    Game.Lives = kTestLives;
    Game.KeyLatch = 1;
    StartAttempt();
}

void FollowTestPlay() {
    if (!playing) return;
    // Comes before the InAttempt test, which does not count ModeLoadLevel and would end the
    // attempt. When a quit is requested, this branch is passed over and that test does lead back
    // to the editor.
    if (Game.GameMode == ModeLoadLevel && Game.QuitRequested == 0) StartAttempt();
    else if (Game.GameMode == ModePlay && KeyDown(VK_ESCAPE)) BackToEditor();
    else if (!InAttempt(Game.GameMode)) BackToEditor();
}

bool TestPlaying() { return playing; }
