// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game thread on the page. A page served as plain files gets no threads
// that block (those need headers for shared memory), so the game thread is a
// fiber beside the main one: each runs until it waits, then the other runs.
#pragma once

namespace fibers {
// Main thread: makes the game thread; it first runs at RunGameThread.
void Start(void (*routine)(void*), void* parameter);
bool OnGameThread();
// Started and not yet returned from its routine.
bool GameThreadRunning();
// Game thread: lets the main thread run until it runs the game thread again.
void YieldToMain();
// Main thread: runs the game thread until it yields or ends.
void RunGameThread();
}  // namespace fibers
