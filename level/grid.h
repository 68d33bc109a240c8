// The level grid's addressing: every read and write of a cell goes through CellIndex.
#pragma once
#include <cstdint>

#include "level/tiles.h"

// x + kGridWidth y, or 0 when that lies outside the grid's cells.
int32_t CellIndex(int32_t x, int32_t y);
// The tile code at a cell, and setting it.
TileCode CellAt(int32_t x, int32_t y);
void SetCell(int32_t x, int32_t y, TileCode code);
// The same by CellIndex, for walks over the whole grid; an index outside it reads and writes cell 0.
TileCode CellAtIndex(int32_t index);
void SetCellAtIndex(int32_t index, TileCode code);
