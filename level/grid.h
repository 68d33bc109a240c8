// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level grid's addressing: every read and write of a cell goes through CellIndex.
// Inline: they are the play frame's most frequent calls.
#pragma once
#include <algorithm>
#include <cstdint>

#include "core/game_state.h"
#include "core/geometry.h"
#include "level/tiles.h"

// x + kGridWidth y, or 0 when that lies outside the grid's cells.
inline int32_t CellIndex(int32_t x, int32_t y) {
    int64_t index = static_cast<int64_t>(x) + kGridWidth * static_cast<int64_t>(y);
    return index < 0 || index > kGridCells - 1 ? 0 : static_cast<int32_t>(index);
}

// The cells written while a log is set, for a tool that puts the level back as it was
// (the solver): the first writes, up to a count, and whether there were more.
struct CellWriteLog {
    static constexpr int kMostWrites = 64;
    int32_t cells[kMostWrites];
    int count = 0;
    bool overflowed = false;
    void Clear() { count = 0, overflowed = false; }
};
inline CellWriteLog* CellWrites = nullptr;

inline void WriteCell(int32_t index, TileCode code) {
    if (CellWrites) {
        if (CellWrites->count < CellWriteLog::kMostWrites) CellWrites->cells[CellWrites->count++] = index;
        else CellWrites->overflowed = true;
    }
    Game.LevelCells[index] = code;
}

// The tile code at a cell, and setting it.
inline TileCode CellAt(int32_t x, int32_t y) { return Game.LevelCells[CellIndex(x, y)]; }
inline void SetCell(int32_t x, int32_t y, TileCode code) { WriteCell(CellIndex(x, y), code); }

// Count cells of row y from its first column, each as CellAt reads it: those past the
// grid's last cell read as cell 0. For a tool that reads the whole level at once.
inline void ReadRow(int32_t y, int32_t count, TileCode* out) {
    int64_t first = int64_t{kGridWidth} * y;
    int64_t inGrid = first < 0 ? 0 : std::clamp<int64_t>(kGridCells - first, 0, count);
    if (inGrid > 0) std::copy(Game.LevelCells + first, Game.LevelCells + first + inGrid, out);
    std::fill(out + inGrid, out + count, Game.LevelCells[0]);
}

// The same by CellIndex, for walks over the whole grid; an index outside it reads and writes cell 0.
inline int32_t InGrid(int32_t index) { return index < 0 || index > kGridCells - 1 ? 0 : index; }
inline TileCode CellAtIndex(int32_t index) { return Game.LevelCells[InGrid(index)]; }
inline void SetCellAtIndex(int32_t index, TileCode code) { WriteCell(InGrid(index), code); }
// A cell put back by the tool that keeps the log, which knows of it already: not logged.
inline void PutCellBack(int32_t index, TileCode code) { Game.LevelCells[InGrid(index)] = code; }
