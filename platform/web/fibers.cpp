// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/fibers.h"

#include <emscripten/fiber.h>

#include <cstddef>
#include <vector>

namespace {
// The game's deepest calls (a level load inside a menu) fit well within these.
constexpr size_t kGameStackBytes = 1 << 20;
constexpr size_t kUnwindStackBytes = 64 << 10;

struct GameThread {
    void (*routine)(void*) = nullptr;
    void* parameter = nullptr;
    bool running = false;
};

emscripten_fiber_t mainFiber, gameFiber;
std::vector<char> mainUnwind(kUnwindStackBytes), gameStack(kGameStackBytes), gameUnwind(kUnwindStackBytes);
GameThread game;
bool onGame = false;

void RunRoutine(void*) {
    game.routine(game.parameter);
    game.running = false;
    // A fiber never returns: it hands over for good.
    onGame = false;
    emscripten_fiber_swap(&gameFiber, &mainFiber);
}
}  // namespace

namespace fibers {
void Start(void (*routine)(void*), void* parameter) {
    game = GameThread{routine, parameter, true};
    emscripten_fiber_init_from_current_context(&mainFiber, mainUnwind.data(), mainUnwind.size());
    emscripten_fiber_init(&gameFiber, RunRoutine, nullptr, gameStack.data(), gameStack.size(), gameUnwind.data(),
                          gameUnwind.size());
}

bool OnGameThread() { return onGame; }

bool GameThreadRunning() { return game.running; }

void YieldToMain() {
    if (!onGame) return;
    onGame = false;
    emscripten_fiber_swap(&gameFiber, &mainFiber);
}

void RunGameThread() {
    if (onGame || !game.running) return;
    onGame = true;
    emscripten_fiber_swap(&mainFiber, &gameFiber);
}
}  // namespace fibers
