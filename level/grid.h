// The level grid's addressing: every read and write of a cell goes through CellIndex.
// Inline: they are the play frame's most frequent calls.
#pragma once
#include <cstdint>

#include "core/game_state.h"
#include "core/geometry.h"
#include "level/tiles.h"

// x + kGridWidth y, or 0 when that lies outside the grid's cells.
inline int32_t CellIndex(int32_t x, int32_t y) {
    int64_t index = static_cast<int64_t>(x) + kGridWidth * static_cast<int64_t>(y);
    return index < 0 || index > kGridCells - 1 ? 0 : static_cast<int32_t>(index);
}

// The tile code at a cell, and setting it.
inline TileCode CellAt(int32_t x, int32_t y) { return Game.LevelCells[CellIndex(x, y)]; }
inline void SetCell(int32_t x, int32_t y, TileCode code) { Game.LevelCells[CellIndex(x, y)] = code; }

// The same by CellIndex, for walks over the whole grid; an index outside it reads and writes cell 0.
inline int32_t InGrid(int32_t index) { return index < 0 || index > kGridCells - 1 ? 0 : index; }
inline TileCode CellAtIndex(int32_t index) { return Game.LevelCells[InGrid(index)]; }
inline void SetCellAtIndex(int32_t index, TileCode code) { Game.LevelCells[InGrid(index)] = code; }
