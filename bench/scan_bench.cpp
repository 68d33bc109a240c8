// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The discovery scan over a generated folder of packs, beside its floor:
// opening every level file and reading its first four lines with fgets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell.h"
#include "core/game_state.h"
#include "frontend/finding_levels.h"
#include "platform/headless/headless.h"
#include "platform/services/paths.h"
#include "store/level_index.h"

namespace {
namespace fs = std::filesystem;
// Both benchmarks build on this count: 5 packs give 4,995 files. Scan reports the product,
// FgetsFloor the number of files it found.
constexpr int kLevelsPerPack = 999;
constexpr int kHeaderLines = 4;

// PACKS packs of 999 small levels, made once per size and kept between runs.
fs::path Packs(int packs) {
    fs::path root = fs::temp_directory_path() / ("moxtrel-scan-bench-" + std::to_string(packs));
    fs::path done = root / "made";
    // The marker is written after the last level, so a run stopped halfway leaves none and the
    // next run writes the files again. The folder is keyed by pack count alone, so after a change
    // to the level text or kLevelsPerPack an old folder is still reused until it is deleted.
    if (fs::exists(done)) return root;
    for (int p = 0; p < packs; p++) {
        fs::path pack = root / "levs" / ("Pack " + std::to_string(p));
        fs::create_directories(pack);
        for (int n = 0; n < kLevelsPerPack; n++) {
            std::ofstream out(pack / ("Level " + std::to_string(n) + ".lev"));
            // The scores vary from level to level: level 1 gets 37, level 14 gets 518 % 500 = 18.
            out << "RuffFormat\n" << (n * 37) % 500 << "\nBench\nLevel " << n << "\n20\n3\n"
                << "WWWWWWWWWWWWWWWWWWWW\nWS       2       XW\nWWWWWWWWWWWWWWWWWWWW\n";
        }
    }
    std::ofstream(done) << "made\n";
    return root;
}

std::vector<std::string> LevelFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "levs"))
        if (entry.path().extension() == ".lev") files.push_back(entry.path().string());
    return files;
}

void Scan(benchmark::State& state) {
    fs::path root = Packs(static_cast<int>(state.range(0)));
    UseHeadlessBackend(HeadlessConfig{});
    // The module path names an entry beside the levs folder and must be set before InitGame, which
    // works out the paths.
    paths::SetModulePath((root / "moxtrel").string());
    InitGame(nullptr);  // paths and the debug log; no display
    for (auto _ : state) {
        FindingLevelsFrame();
        // The scan can leave its index file open. Closing it here keeps handles from piling up
        // over the iterations, and the null stops a second close.
        if (Game.LevelIndexFile) std::fclose(Game.LevelIndexFile);
        Game.LevelIndexFile = nullptr;
    }
    ShutDown();
    state.counters["files"] = static_cast<double>(state.range(0) * kLevelsPerPack);
}
BENCHMARK(Scan)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void FgetsFloor(benchmark::State& state) {
    // The folder walk happens before the timed loop, so the floor counts only opening, reading and
    // closing.
    std::vector<std::string> files = LevelFiles(Packs(static_cast<int>(state.range(0))));
    char line[200];
    for (auto _ : state) {
        for (const std::string& file : files) {
            FILE* in = std::fopen(file.c_str(), "r");
            // A file that does not open is skipped without a read, yet still counts in the files
            // counter.
            for (int i = 0; in && i < kHeaderLines; i++) std::fgets(line, sizeof(line), in);
            if (in) std::fclose(in);
        }
        benchmark::ClobberMemory();
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(FgetsFloor)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}  // namespace
