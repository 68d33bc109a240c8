// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Level discovery at start-up, the level index "levs\LevelList.txt", and
// lookups of level n of pack p in it. Everything here logs to Game.DebugLog,
// and the readers leave Game.LevelIndexFile at wherever they stopped.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/game_state.h"

// Index lines are read back through LineBuffer: a line comes back whole up to
// this many characters, line end included.
constexpr size_t kLongestIndexLine = sizeof(GameState::LineBuffer) - 1;

// Writes: LevelIndexFile (a new index, made in memory, or null when there is
// no memory for it).
void BeginLevelIndex();
// Reads: LevelIndexPath, ProgramFolder, LevelIndexFile (the index begun).
// Writes: LevelIndexFile (the index made, rewound for reading; it is also
// written to LevelIndexPath, and when that cannot be done the player is told
// that no progress will be kept, and the game reads the index all the same),
// ModulePathWide, PackCount, CurrentPack (the last pack whose name begins
// "MOX"), GameMode (the title), and all that IndexPackFolder writes. A levs
// folder that cannot be read or holds no pack is told to the player.
void IndexLevelPacks();
// Reads: ProgramFolder, LevelIndexFile (the pack's lines are written to it;
// a level whose path or name would not read back as written is left out).
// Writes: ModulePathWide, SortKeys, SortOrder, levpaktot, and all that
// ReadLevelHeader writes.
void IndexPackFolder(const char* name);
// Writes: LineBuffer, LevelName, and HeaderScore and LevelAuthor when the file
// has the current layout; QuitRequested when the file cannot be opened.
void ReadLevelHeader(const char* path);
// Reads: LevelIndexFile (rewound, then read up to the pack's "[NEXT]").
// Writes: LineBuffer.
void SeekPack(int32_t pack);
// Reads: LevelIndexFile, from the pack's lines on. Writes: LineBuffer,
// levpaktot (the pack's "[Total]"). Returns 0 for a slot not in the pack.
int32_t FindLevelFileNumber(int32_t slot);
// Reads: LevelIndexFile, from the first entry of a pack on, never past the
// pack's "[Sort]". Writes: LineBuffer, LevelPath and LevelName (those of the
// entry; for entry 0 LevelPath is empty and LevelName unchanged, and for a
// number beyond the pack's entries LevelPath is empty).
void ReadIndexEntry(int32_t fileNumber);
// Reads: LevelIndexFile.
// Writes: LineBuffer, PackName, PackFolder, levpaktot, LevelPath, LevelName.
void LookUpLevel(int32_t pack, int32_t slot);
