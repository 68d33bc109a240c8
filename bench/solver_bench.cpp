// The solver's speed: passes of play searched per second, on a shipped level.
#include <benchmark/benchmark.h>

#include "tools/Solver.h"

namespace {
void SolverFrames(benchmark::State& state) {
    size_t frames = 0;
    for (auto _ : state) {
        Solution solution =
            SolveLevel(MOXTREL_SOURCE "/data/levs/MOX First Steps/04 Spheres Open Exits.lev", SolverLimits{});
        frames += solution.framesPlayed;
        benchmark::DoNotOptimize(solution.passes);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(SolverFrames)->Unit(benchmark::kMillisecond);
}  // namespace
