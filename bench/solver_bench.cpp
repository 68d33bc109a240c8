// The solver's speed and memory on a shipped level, each beside its floor:
// states searched per second beside bare passes of play from a restored state,
// and heap bytes per stored state beside a plain copy of what a pass changes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/GameState.h"
#include "level/Tiles.h"
#include "platform/headless.h"
#include "platform/winbase.h"
#include "platform/winuser.h"
#include "tools/Solver.h"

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
        if (liveBytes > peakBytes) peakBytes = liveBytes;
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p && counting) liveBytes -= std::min(liveBytes, malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {
const char* const kLevel = MOXTREL_SOURCE "/data/levs/MOX First Steps/18 All Together.lev";
constexpr size_t kStates = 100000;

// A fixed amount of search: the first 100,000 states of a level it cannot finish by then.
void SolverStates(benchmark::State& state) {
    SolverOptions options;
    options.search = SearchKind::BreadthFirst;
    options.maxStates = kStates;
    size_t states = 0, bytes = 0;
    for (auto _ : state) {
        liveBytes = peakBytes = 0;
        counting = true;
        Solution solution = SolveLevel(kLevel, options);
        counting = false;
        states += solution.statesVisited;
        bytes = peakBytes / solution.statesVisited;
        benchmark::DoNotOptimize(solution.found);
    }
    state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["bytes_per_state"] = static_cast<double>(bytes);
}
BENCHMARK(SolverStates)->Unit(benchmark::kMillisecond)->Iterations(3);

// A plain copy of what a pass of play can change: the record's numbers, the
// level's cells and the movers.
struct PlayState {
    std::vector<int32_t> numbers, cells;
    std::vector<Mover> movers;
    size_t Bytes() const { return (numbers.size() + cells.size()) * sizeof(int32_t) + movers.size() * sizeof(Mover); }
};

void Save(PlayState& s) {
    s.numbers.clear();
#define SAVE(name, initial) s.numbers.push_back(Game.name);
    GAMESTATE_NUMBERS(SAVE)
#undef SAVE
    s.cells.clear();
    for (int32_t y = 0; y <= Game.LevelHeight; y++)
        for (int32_t x = 0; x <= Game.LevelWidth; x++) s.cells.push_back(Game.LevelCells[CellIndex(x, y)]);
    s.movers.assign(Game.Movers + 1, Game.Movers + 1 + Game.MoverCount);
}

void Load(const PlayState& s) {
    const int32_t* number = s.numbers.data();
#define LOAD(name, initial) Game.name = *number++;
    GAMESTATE_NUMBERS(LOAD)
#undef LOAD
    const int32_t* cell = s.cells.data();
    for (int32_t y = 0; y <= Game.LevelHeight; y++)
        for (int32_t x = 0; x <= Game.LevelWidth; x++) Game.LevelCells[CellIndex(x, y)] = *cell++;
    std::copy(s.movers.begin(), s.movers.end(), Game.Movers + 1);
}

// The floor of speed: one pass of play with a key held, from the same restored state each time.
void PlayPassFloor(benchmark::State& state) {
    LoadForSolving(kLevel, 2);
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
    state.counters["bytes_per_state"] = static_cast<double>(start.Bytes());
}
BENCHMARK(PlayPassFloor);
}  // namespace
