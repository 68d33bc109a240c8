// Level discovery at start-up, the level index "levs\LevelList.txt", and
// lookups of level n of pack p in it.
#pragma once
#include <cstdint>

void FindingLevelsFrame();
void IndexPackFolder(const char* name);
void ReadLevelHeader(const char* path);
void SeekPack(int32_t pack);
int32_t FindLevelFileNumber(int32_t slot);
void ReadIndexEntry(int32_t fileNumber);
void LookUpLevel(int32_t pack, int32_t slot);
