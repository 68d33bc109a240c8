// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing the visible cells of the largest shipped level, beside its floor: a
// plain keyed 8 by 8 copy of the same cells' pictures, looked up beforehand.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/bench_levels.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "level/grid.h"
#include "level/renderer.h"
#include "tools/solver.h"

namespace {
// Whole cells only: a display of 176 by 220 with tiles of 8 gives 22 columns and 27 rows, the last
// 4 pixel lines being left out by the integer division.
constexpr int32_t kVisibleColumns = kScreenWidth / kTileSize;
constexpr int32_t kVisibleRows = kScreenHeight / kTileSize;

struct CellCopy {
    const Picture* picture;
    // Screen position of the cell's top left corner, in pixels rather than cells.
    int32_t x, y;
};

// The largest level, its camera on the middle of the level and on whole cells.
bool SetUpLargestLevel() {
    if (!LoadForSolving(LargestShippedLevel(), 2) || !OpenBenchDisplay()) return false;
    // Centres the view, but never left of the level: a width of 100 gives 50 - 11 = 39, while a
    // height of 20 gives 10 - 13 = -3, raised to 0.
    Game.CameraX = std::max(0, Game.LevelWidth / 2 - kVisibleColumns / 2);
    Game.CameraY = std::max(0, Game.LevelHeight / 2 - kVisibleRows / 2);
    Game.CameraFineX = Game.CameraFineY = 0;
    Game.AnimPhase = 1;
    return true;
}

void DrawLargestLevel(benchmark::State& state) {
    // Loading stays outside the timed loop, so only drawing is measured.
    if (!SetUpLargestLevel()) return state.SkipWithError("the level did not load");
    for (auto _ : state) {
        DrawLevel(0);
        // Makes the compiler treat the pixels as read, so it cannot drop the drawing as unused
        // work.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawLargestLevel);

void KeyedCopyOfTheSameCells(benchmark::State& state) {
    if (!SetUpLargestLevel()) return state.SkipWithError("the level did not load");
    std::vector<CellCopy> cells;
    for (int32_t x = Game.CameraX; x < Game.CameraX + kVisibleColumns; x++)
        for (int32_t y = Game.CameraY; y < Game.CameraY + kVisibleRows; y++) {
            const TileInfo* tile = FindTile(CellAt(x, y));
            // Keeps only cells with something to copy: known, not empty, not for the editor alone,
            // and with their first picture loaded.
            if (tile && tile->code != TileEmpty && !tile->editorOnly && Game.Pictures[tile->pictures[0]])
                cells.push_back({Game.Pictures[tile->pictures[0]], (x - Game.CameraX) * kTileSize,
                                 (y - Game.CameraY) * kTileSize});
        }
    uint16_t* screen = Game.BackBuffer.Origin;
    const auto key = static_cast<uint16_t>(Game.TransparentColour);
    for (auto _ : state) {
        for (const CellCopy& cell : cells)
            for (int32_t row = 0; row < kTileSize; row++) {
                const uint16_t* source = cell.picture->Pixels + row * cell.picture->Width;
                // Rows of the screen lie kScreenWidth pixels apart: with a width of 176, row 3 of
                // a cell at x 16, y 8 starts at 11 * 176 + 16 = 1952.
                uint16_t* destination = screen + (cell.y + row) * kScreenWidth + cell.x;
                for (int32_t column = 0; column < kTileSize; column++)
                    if (source[column] != key) destination[column] = source[column];
            }
        benchmark::ClobberMemory();
    }
    // Reports how many cells each round copied, since skipped cells make the floor cheaper.
    state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(KeyedCopyOfTheSameCells);
}  // namespace
