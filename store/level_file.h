// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Level files: a six-line header, then one line of cell characters per row.
// Both functions open, use and close Game.LevelFile within the call and log
// the path to Game.DebugLog. A level that cannot be opened for loading sets
// QuitRequested, is said on the host's error output and leaves the rest of
// the record as it was, but for what came before the open: LevelPath, the
// lookup and Levtop. A save that cannot be written keeps the old file, is said
// in the log and on the host's error output, and the game goes on; when not
// even the file could be made, the record stays as it was but for LevelPath.
#pragma once
#include <cstdint>

// Reads: MyLevelsFolder, LevelNumber, CurrentPack, Levtop, EditorActive; for a
// pack level also the index, through LookUpLevel.
// Writes: LevelPath; for a pack level the lookup's fields (PackName,
// PackFolder, levpaktot, LevelName) and, when the level is above Levtop,
// Levtop and the progress file; then LineBuffer, LevelName, LevelAuthor
// (current layout only), LevelWidth and LevelHeight (as declared, but kept
// within the grid: 0 to kGridWidth columns, 0 to kGridRows rows), LevelCells, PlayerX,
// PlayerY, Movers, MoverCount, SpheresTotal, SpheresTaken, ExitOpened,
// ViewSettled, StepClock, PrevCellX, PrevCellY, NameBannerX, GameMode (play,
// or the editor when it was set up), EditorActive, CameraX, CameraY;
// QuitRequested on failure.
void LoadLevel();
// Reads: MyLevelsFolder, LevelNumber, LevelName, DifficultyScore, LevelCells,
// EditorActive.
// Writes: LevelPath, LevelWidth, LevelHeight (the size written), SpheresTotal
// (the spheres written), SpheresTaken, MoverCount, ExitOpened, ViewSettled,
// StepClock, GameMode (play, or the editor when it was set up), EditorActive,
// CameraX, CameraY. The grid is left as it was.
void SaveLevel();
// Whether the last SaveLevel wrote its file whole.
bool LastSaveWritten();
// The size a save writes for the cells in the grid: what they reach, and a margin.
void SavedLevelSize(int32_t& width, int32_t& height);
// The level in the grid played as a load of its saved file would start it,
// without a file: for the editor's test-play.
// Reads: LevelCells. Writes: LevelWidth and LevelHeight (the size a save
// would write), and the rest as LoadLevel does after reading the cells.
void PlayLevelInGrid();
