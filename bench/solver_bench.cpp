// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The solver's speed and memory, each beside its floor: states searched per
// second beside bare passes of play from a restored state, and heap bytes per
// state kept beside the bytes of a state's compact key (and of a plain copy).
// On the shipped levels the search is slowest on, both are measured in one run.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "bench/support/bench_levels.h"
#include "core/game_state.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/api/winbase.h"
#include "platform/api/winuser.h"
#include "platform/headless/headless.h"
#include "tools/solver.h"

// Live and peak heap bytes, counted while `counting` is on.
namespace {
bool counting = false;
size_t liveBytes = 0, peakBytes = 0;
}  // namespace

void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (counting) {
        liveBytes += malloc_usable_size(p);
        peakBytes = std::max(peakBytes, liveBytes);
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p && counting) liveBytes -= std::min(liveBytes, malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {
// One screen with every mechanism, once the start pack's last level: a breadth-first search's worth of states.
const char* const kScreenLevel = MOXTREL_SOURCE "/tests/solver_levels/all together.lev";
constexpr size_t kStates = 100000;

// 60 x 40 cells with the last sphere walled in: the best-first search cannot finish it.
const char* const kBigLevel = MOXTREL_SOURCE "/tests/solver_levels/storeys walled.lev";

// A fixed amount of search: the first 100,000 states of a level it does not finish by then.
void SearchStates(benchmark::State& state, const std::string& level, SearchKind search) {
    SolverOptions options;
    options.search = search;
    options.maxStates = kStates;
    size_t states = 0, bytes = 0, keyBytes = 0;
    for (auto _ : state) {
        liveBytes = peakBytes = 0;
        counting = true;
        Solution solution = SolveLevel(level, options);
        counting = false;
        states += solution.statesVisited;
        bytes = peakBytes / std::max<size_t>(solution.statesVisited, 1);
        keyBytes = solution.keyBytes;
        benchmark::DoNotOptimize(solution.found);
    }
    state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["bytes_per_state"] = static_cast<double>(bytes);
    state.counters["key_bytes"] = static_cast<double>(keyBytes);
}

void BreadthFirstStates(benchmark::State& state) { SearchStates(state, kScreenLevel, SearchKind::BreadthFirst); }
BENCHMARK(BreadthFirstStates)->Unit(benchmark::kMillisecond)->Iterations(5);

void BestFirstStates(benchmark::State& state) { SearchStates(state, kBigLevel, SearchKind::BestFirst); }
BENCHMARK(BestFirstStates)->Unit(benchmark::kMillisecond)->Iterations(5);

// A plain copy of what a pass of play can change: the record's numbers, the
// level's rows and the movers.
struct PlayState {
    std::vector<int32_t> numbers, cells;
    std::vector<Mover> movers;
    int32_t columns = 0, rows = 0;
    size_t Bytes() const { return (numbers.size() + cells.size()) * sizeof(int32_t) + movers.size() * sizeof(Mover); }
};

void Save(PlayState& s) {
    s.numbers.clear();
#define SAVE(name, initial) s.numbers.push_back(Game.name);
    GAMESTATE_NUMBERS(SAVE)
#undef SAVE
    s.columns = Game.LevelWidth + 1;
    s.rows = Game.LevelHeight + 1;
    s.cells.clear();
    for (int32_t y = 0; y < s.rows; y++)
        s.cells.insert(s.cells.end(), Game.LevelCells + CellIndex(0, y), Game.LevelCells + CellIndex(0, y) + s.columns);
    s.movers.assign(Game.Movers + 1, Game.Movers + 1 + Game.MoverCount);
}

void Load(const PlayState& s) {
    const int32_t* number = s.numbers.data();
#define LOAD(name, initial) Game.name = *number++;
    GAMESTATE_NUMBERS(LOAD)
#undef LOAD
    for (int32_t y = 0; y < s.rows; y++)
        std::memcpy(Game.LevelCells + CellIndex(0, y), s.cells.data() + y * s.columns, s.columns * sizeof(int32_t));
    std::copy(s.movers.begin(), s.movers.end(), Game.Movers + 1);
}

// The floor of speed: the state copied back, then one pass of play with a key held.
void PlayPassFloor(benchmark::State& state) {
    LoadForSolving(kScreenLevel, 2);
    while (Game.ViewSettled == 0) PlayPass({});
    PlayState start;
    Save(start);
    DWORD tick = GetTickCount();
    for (auto _ : state) {
        Load(start);
        SetVirtualClock(tick);
        PlayPass({VK_RIGHT});
        benchmark::DoNotOptimize(Game.PlayerX);
    }
    state.counters["passes"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["plain_copy_bytes"] = static_cast<double>(start.Bytes());
}
BENCHMARK(PlayPassFloor);

// The shipped levels where a state costs the search the most, and the largest.
const char* const kSlowShippedLevels[] = {
    "Moxtrel Trials/20 Grand Tour.lev",        "Moxtrel Underworld/20 Heart of the Mountain.lev",
    "Moxtrel Vaults/17 The Long Roll.lev",     "Moxtrel Vaults/20 The Great Vault.lev",
    "Moxtrel Wilds/14 The Long Descent.lev",
};
constexpr size_t kShippedStates = 200000;
// The bare passes are timed in batches, the fastest counting, and both sides on the
// thread's own clock: on a shared machine a pass's cost is what it took at best.
constexpr int kFloorPasses = 50000, kFloorBatches = 6;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The seconds of one bare pass on a level from its first state, at best.
double BarePassSeconds(const std::string& level) {
    // The record and the movers put back before each pass, not the cells: a level's
    // cells can be many times what the pass reads.
    LoadForSolving(level, 2);
    while (Game.ViewSettled == 0) PlayPass({});
    PlayState start;
    Save(start);
    start.rows = 0;
    DWORD tick = GetTickCount();
    double best = 1e9;
    for (int batch = 0; batch < kFloorBatches; batch++) {
        double begin = ThreadSeconds();
        for (int pass = 0; pass < kFloorPasses; pass++) {
            Load(start);
            SetVirtualClock(tick);
            PlayPass({VK_RIGHT});
            benchmark::DoNotOptimize(Game.PlayerX);
        }
        best = std::min(best, (ThreadSeconds() - begin) / kFloorPasses);
    }
    return best;
}

// The search is timed a few times, between timings of the bare pass, and both at best:
// on a shared machine one timing of either can be slowed by half or more.
constexpr int kSearchRuns = 3;

// The best-first search's first states on a shipped level, and bare passes on it from its
// first state: each state's cost as a count of passes. cost_per_pass_played is the search's
// time for each pass it plays over the time of one bare pass: the search's whole time
// divided by the passes it played, so 1 would be a search that adds nothing around them.
void CostPerState(benchmark::State& state, const std::string& level) {
    SolverOptions options;
    options.search = SearchKind::BestFirst;
    options.maxStates = kShippedStates;
    double searchSeconds = 1e9, passSeconds = 1e9;
    size_t states = 0, frames = 0, keyBytes = 0;
    for (auto _ : state) {
        passSeconds = std::min(passSeconds, BarePassSeconds(level));
        for (int run = 0; run < kSearchRuns; run++) {
            double begin = ThreadSeconds();
            Solution solution = SolveLevel(level, options);
            searchSeconds = std::min(searchSeconds, ThreadSeconds() - begin);
            // The same search every run: the same states and passes.
            states = solution.statesVisited;
            frames = solution.framesPlayed;
            keyBytes = solution.keyBytes;
            passSeconds = std::min(passSeconds, BarePassSeconds(level));
        }
    }
    double statesPerSecond = static_cast<double>(states) / searchSeconds;
    double passesPerSecond = 1 / passSeconds;
    state.counters["states_per_s"] = statesPerSecond;
    state.counters["passes_per_s"] = passesPerSecond;
    state.counters["passes_per_state"] = passesPerSecond / statesPerSecond;
    // Of that, the passes the search plays for each state kept; the rest is the search's own work.
    double played = static_cast<double>(frames) / static_cast<double>(std::max<size_t>(states, 1));
    state.counters["played_per_state"] = played;
    state.counters["own_work_per_state"] = passesPerSecond / statesPerSecond - played;
    // The search's time for each pass it plays, over one bare pass.
    state.counters["cost_per_pass_played"] = passesPerSecond / statesPerSecond / std::max(played, 1.0);
    state.counters["key_bytes"] = static_cast<double>(keyBytes);
}

// The seconds of a bare pass as the level is played: the solution's passes played straight
// through from a fresh load, at best of as many runs as make up kFloorPasses passes. A pass
// that toggles a switch sweeps the whole grid, and some levels' solutions are full of them.
double SolutionPassSeconds(const std::string& level, const Solution& solution) {
    size_t passes = std::max<size_t>(solution.keys.size(), 1);
    size_t runs = std::max<size_t>(kFloorBatches, kFloorPasses / passes);
    double best = 1e9;
    for (size_t run = 0; run < runs; run++) {
        LoadForSolving(level, 2);
        double begin = ThreadSeconds();
        for (const std::vector<int>& keys : solution.keys) PlayPass(keys);
        best = std::min(best, ThreadSeconds() - begin);
    }
    return best / static_cast<double>(passes);
}

// Every shipped level solved as the solve command solves it (the search it chooses, to
// its end), beside bare passes on it: the search's time for each pass it plays, in bare
// passes from the level's first state and in bare passes of its solution, with all it
// does once a level (loading it, measuring it, replaying what it found). Some minutes in
// all, one level after another.
void SolveCost(benchmark::State& state, const std::string& level) {
    double searchSeconds = 0, passSeconds = BarePassSeconds(level);
    Solution solution;
    for (auto _ : state) {
        double begin = ThreadSeconds();
        solution = SolveLevel(level, SolverOptions{});
        searchSeconds = ThreadSeconds() - begin;
        passSeconds = std::min(passSeconds, BarePassSeconds(level));
    }
    double played = static_cast<double>(std::max<size_t>(solution.framesPlayed, 1));
    state.counters["solved"] = solution.found;
    state.counters["states"] = static_cast<double>(solution.statesVisited);
    state.counters["played_per_state"] = played / static_cast<double>(std::max<size_t>(solution.statesVisited, 1));
    state.counters["cost_per_pass_played"] = searchSeconds / played / passSeconds;
    if (solution.found)
        state.counters["cost_per_solution_pass"] = searchSeconds / played / SolutionPassSeconds(level, solution);
}

const bool kShippedRegistered = [] {
    std::vector<std::string> levels;
    for (const char* name : kSlowShippedLevels) {
        std::string path = std::string(MOXTREL_SOURCE "/data/levs/") + name;
        if (std::filesystem::exists(path)) levels.push_back(path);
    }
    std::string largest = LargestShippedLevel();
    if (std::find(levels.begin(), levels.end(), largest) == levels.end()) levels.push_back(largest);
    for (const std::string& level : levels) {
        std::string name = std::filesystem::path(level).stem().string();
        std::replace(name.begin(), name.end(), ' ', '_');
        benchmark::RegisterBenchmark(("CostPerState/" + name).c_str(), CostPerState, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const std::string& level : ShippedLevels()) {
        std::filesystem::path path(level);
        std::string name = path.parent_path().filename().string() + "/" + path.stem().string();
        std::replace(name.begin(), name.end(), ' ', '_');
        benchmark::RegisterBenchmark(("SolveCost/" + name).c_str(), SolveCost, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();
}  // namespace
