// Level discovery at start-up, the level index "levs\LevelList.txt", and
// lookups of level n of pack p in it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/GameState.h"

// Index lines are read back through LineBuffer: a line comes back whole up to
// this many characters, line end included.
constexpr size_t kLongestIndexLine = sizeof(GameState::LineBuffer) - 1;

void FindingLevelsFrame();
void IndexPackFolder(const char* name);
void ReadLevelHeader(const char* path);
void SeekPack(int32_t pack);
int32_t FindLevelFileNumber(int32_t slot);
void ReadIndexEntry(int32_t fileNumber);
void LookUpLevel(int32_t pack, int32_t slot);
