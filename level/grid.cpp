/*
 * Reads and writes level cells by coordinates or by index, with any index outside the grid falling
 * back to cell 0.
 */
#include "level/grid.h"

#include "core/game_state.h"

int32_t CellIndex(int32_t x, int32_t y) {
    // Sums in 64 bits so large coordinates cannot overflow before the range test. Only the sum is
    // tested: x = -1 on row 1 lands on the last cell of row 0.
    int64_t index = static_cast<int64_t>(x) + kGridWidth * static_cast<int64_t>(y);
    return index < 0 || index > kGridCells - 1 ? 0 : static_cast<int32_t>(index);
}

TileCode CellAt(int32_t x, int32_t y) { return Game.LevelCells[CellIndex(x, y)]; }
void SetCell(int32_t x, int32_t y, TileCode code) { Game.LevelCells[CellIndex(x, y)] = code; }

namespace {
int32_t InGrid(int32_t index) { return index < 0 || index > kGridCells - 1 ? 0 : index; }
}  // namespace

TileCode CellAtIndex(int32_t index) { return Game.LevelCells[InGrid(index)]; }
void SetCellAtIndex(int32_t index, TileCode code) { Game.LevelCells[InGrid(index)] = code; }
