// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A replay's look-ups of the keys down in each of 20,000 passes, for key
// scripts of 2,000 and of 1,000,000 lines, beside their floor: the same
// passes answered from a list made beforehand. Their cost should hardly grow
// with the script's length.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/services/key_script.h"

namespace {
constexpr int kPasses = 20000;

// A line a pass, with a key held over every tenth pass, as solvers write them.
KeyScript Script(int lines) {
    std::string text;
    for (int line = 0; line < lines; line++)
        text += line % 10 == 0 ? std::to_string(line) + "-" + std::to_string(line + 3) + " Right\n"
                               : std::to_string(line) + " Up\n";
    KeyScript script;
    std::string error;
    ParseKeyScript(text, script, error);
    return script;
}

void Replay(benchmark::State& state) {
    KeyScript script = Script(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (int pass = 0; pass < kPasses; pass++) benchmark::DoNotOptimize(script.KeysAt(pass));
    state.SetItemsProcessed(state.iterations() * kPasses);
}

void ReplayFloor(benchmark::State& state) {
    KeyScript script = Script(static_cast<int>(state.range(0)));
    std::vector<std::vector<int>> answers;
    for (int pass = 0; pass < kPasses; pass++) answers.push_back(script.KeysAt(pass));
    for (auto _ : state)
        for (int pass = 0; pass < kPasses; pass++) benchmark::DoNotOptimize(std::vector<int>(answers[pass]));
    state.SetItemsProcessed(state.iterations() * kPasses);
}
}  // namespace

BENCHMARK(Replay)->Arg(2000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReplayFloor)->Arg(2000)->Arg(1000000)->Unit(benchmark::kMillisecond);
