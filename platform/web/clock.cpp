// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/clock.h"

#include <emscripten.h>

#include <cmath>

#include "platform/api/pass.h"

// Time stands still while suspended and goes on without a jump: suspended at 5000 and resumed at
// 8000, suspendedFor_ grows by 3000 and the clock reads on from 5000.
double WebClock::Real() const { return (suspended_ ? suspendedAt_ : emscripten_get_now()) - suspendedFor_; }

DWORD WebClock::Now() const {
    if (countSleeps_) return kVirtualClockStart + slept_;
    // Going through long long lets the count wrap at 2^32; a double too large for DWORD has no
    // defined conversion.
    return static_cast<DWORD>(static_cast<long long>(Real()));
}

void WebClock::Sleep(DWORD milliseconds) {
    slept_ += milliseconds;
    // A scripted run plays as fast as the page can: its clock is its own.
    wakeAt_ = countSleeps_ ? 0 : Real() + milliseconds;
}

void WebClock::Slept(DWORD milliseconds) { slept_ += milliseconds; }

bool WebClock::Due() const { return !suspended_ && Real() >= wakeAt_; }

int WebClock::WaitMilliseconds() const {
    if (suspended_) return static_cast<int>(kPassLength);
    // Rounded up, so 0.4 ms left gives 1: a wait of 0 would end before the sleep is due.
    return static_cast<int>(std::ceil(std::fmax(0.0, wakeAt_ - Real())));
}

bool WebClock::Suspend() {
    if (suspended_) return false;
    suspended_ = true;
    suspendedAt_ = emscripten_get_now();
    return true;
}

bool WebClock::Resume() {
    if (!suspended_) return false;
    suspended_ = false;
    suspendedFor_ += emscripten_get_now() - suspendedAt_;
    return true;
}
