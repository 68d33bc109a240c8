// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/clock.h"

#include <thread>

#include "platform/api/pass.h"

// Gives the game thread a tick count that can stand still, under one lock shared with the main
// thread. Suspend fixes the moment Now reports, Resume adds the gap to suspendedFor_ and wakes a
// pass waiting in Sleep.
DWORD DesktopClock::Now() const {
    std::lock_guard<std::mutex> guard(lock_);
    if (countSleeps_) return kVirtualClockStart + slept_;
    Clock::time_point now = suspended_ ? suspendedAt_ : Clock::now();
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>((now - suspendedFor_).time_since_epoch()).count());
}

void DesktopClock::Sleep(DWORD milliseconds, bool passEnds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    std::unique_lock<std::mutex> guard(lock_);
    slept_ += milliseconds;
    // The wait gives up the lock, so that Resume can take it.
    if (passEnds) resumed_.wait(guard, [this] { return !suspended_; });
}

void DesktopClock::Suspend() {
    std::lock_guard<std::mutex> guard(lock_);
    if (suspended_) return;
    suspended_ = true;
    suspendedAt_ = Clock::now();
}

bool DesktopClock::Resume() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!suspended_) return false;
        suspended_ = false;
        // Suspended at 10 s and resumed at 14 s, the clock reads 11 s at 15 s.
        suspendedFor_ += Clock::now() - suspendedAt_;
    }
    resumed_.notify_all();
    return true;
}
