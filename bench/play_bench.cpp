// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of whole play frames on real levels, with the display open and the
// clock advancing, beside a plain copy of the 176 by 220 display (77,440
// bytes: the frame's own clear costs one of them).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/bench_levels.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "game/play_screen.h"
#include "gfx/surface.h"
#include "level/grid.h"
#include "platform/api/pass.h"
#include "platform/api/winbase.h"
#include "tools/solver.h"

namespace {
namespace fs = std::filesystem;

// A level with a hundred movers: rows of bats and rocks over a floor.
std::string HundredMovers() {
    fs::path path = fs::temp_directory_path() / "moxtrel-bench-movers.lev";
    std::ofstream out(path);
    out << "RuffFormat\n100\nBench\nA Hundred Movers\n60\n30\n";
    for (int y = 0; y < 30; y++) {
        std::string row(60, ' ');
        if (y == 0 || y == 29) row.assign(60, 'W');
        row[0] = row[59] = 'W';
        if (y >= 4 && y < 14 && y % 2 == 0)
            for (int x = 5; x < 55; x += 2) row[x] = (x / 2) % 2 ? 's' : 'o';
        if (y == 27) row[30] = 'S';
        if (y == 28) row.replace(1, 58, std::string(58, '1'));
        out << row << "\n";
    }
    return path.string();
}

void PlayFrames(benchmark::State& state, const std::string& level) {
    if (!LoadForSolving(level, 2) || !OpenBenchDisplay()) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (auto _ : state) {
        PlayFrame();
        Sleep(kPassLength);
        if (Game.GameMode != ModePlay) {
            state.PauseTiming();
            LoadForSolving(level, 2);
            OpenBenchDisplay();
            state.ResumeTiming();
        }
    }
    state.counters["movers"] = Game.MoverCount;
}

void DisplayCopy(benchmark::State& state) {
    OpenBenchDisplay();
    for (auto _ : state) {
        SurfaceCopy(Game.BackBuffer, Game.BlankFrame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DisplayCopy);

void PlayFrameSmallLevel(benchmark::State& state) { PlayFrames(state, SmallestShippedLevel()); }
BENCHMARK(PlayFrameSmallLevel);

void PlayFrameLargestLevel(benchmark::State& state) { PlayFrames(state, LargestShippedLevel()); }
BENCHMARK(PlayFrameLargestLevel);

void PlayFrameHundredMovers(benchmark::State& state) { PlayFrames(state, HundredMovers()); }
BENCHMARK(PlayFrameHundredMovers);
}  // namespace
