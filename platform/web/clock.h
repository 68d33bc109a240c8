// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game thread's clock on the page: real time less the time the page was
// out of sight, or for a scripted run the sum of the game's sleeps. It also
// says when the game thread's sleep is over.
#pragma once
#include "platform/api/wintypes.h"

class WebClock {
public:
    explicit WebClock(bool countSleeps) : countSleeps_(countSleeps) {}
    DWORD Now() const;
    // Game thread: it sleeps this long from now.
    void Sleep(DWORD milliseconds);
    // Main thread: it slept this long (without waiting: the page cannot wait).
    void Slept(DWORD milliseconds);
    // The game thread's sleep is over, and the game is not suspended.
    bool Due() const;
    // How long until it is due, in whole milliseconds.
    int WaitMilliseconds() const;
    // False when it was already suspended (or, for Resume, was not).
    bool Suspend();
    bool Resume();

private:
    double Real() const;

    bool countSleeps_;
    DWORD slept_ = 0;
    double wakeAt_ = 0;  // real time
    bool suspended_ = false;
    double suspendedAt_ = 0, suspendedFor_ = 0;
};
