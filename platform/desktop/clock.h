// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game thread's clock in the window, and its suspension while the window
// is on screen without the keyboard focus: the game thread then waits at the
// end of its pass and the tick count it sees stands still.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/api/wintypes.h"

class DesktopClock {
public:
    // countSleeps: the tick count is the sum of the game thread's sleeps, as
    // on a headless run, so that a recorded session replays exactly;
    // otherwise it is real time less the time suspended.
    explicit DesktopClock(bool countSleeps) : countSleeps_(countSleeps) {}
    DWORD Now() const;
    // Game thread: sleeps, and at the end of a pass waits while suspended.
    void Sleep(DWORD milliseconds, bool passEnds);
    // Main thread.
    void Suspend();
    // False when the game was not suspended.
    bool Resume();

private:
    using Clock = std::chrono::steady_clock;

    mutable std::mutex lock_;
    std::condition_variable resumed_;
    bool countSleeps_;
    bool suspended_ = false;
    Clock::time_point suspendedAt_;
    Clock::duration suspendedFor_{};
    DWORD slept_ = 0;
};
