// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's clock: real time less the time the game was suspended, or,
// while a session is recorded, the game thread's sleeps as a headless run
// counts them; and the game thread held at the end of its pass while suspended.
#include "platform/desktop/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/api/pass.h"

namespace {
constexpr auto kWhile = std::chrono::milliseconds(60);

TEST(DesktopClock, CountingSleepsStartsWhereAHeadlessRunDoes) {
    DesktopClock clock(true);
    EXPECT_EQ(clock.Now(), kVirtualClockStart);
    clock.Sleep(kPassLength, true);
    clock.Sleep(3, false);
    EXPECT_EQ(clock.Now(), kVirtualClockStart + kPassLength + 3);
}

TEST(DesktopClock, StandsStillWhileSuspended) {
    DesktopClock clock(false);
    clock.Suspend();
    DWORD held = clock.Now();
    std::this_thread::sleep_for(kWhile);
    EXPECT_EQ(clock.Now(), held);
    EXPECT_TRUE(clock.Resume());
    EXPECT_FALSE(clock.Resume()) << "resumed twice";
    // It goes on from where it stood, not from the time that passed meanwhile.
    EXPECT_LT(clock.Now() - held, static_cast<DWORD>(kWhile.count()));
}

TEST(DesktopClock, APassEndsOnlyOnceResumed) {
    DesktopClock clock(false);
    clock.Suspend();
    std::atomic<bool> passed{false};
    std::thread game([&] {
        clock.Sleep(1, false);  // a sleep within a pass is not held
        clock.Sleep(kPassLength, true);
        passed = true;
    });
    std::this_thread::sleep_for(kWhile);
    EXPECT_FALSE(passed);
    clock.Resume();
    game.join();
    EXPECT_TRUE(passed);
}
}  // namespace
