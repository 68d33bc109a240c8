// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's millisecond timers, by the system tick count: how long a jump
// hangs, how often the conveyors step and how long a mover waits between
// steps, by difficulty (easy, normal, hard). The solver models them too.
#pragma once
#include <algorithm>
#include <cstdint>

constexpr uint32_t kJumpHangEasy = 750, kJumpHangNormal = 500, kJumpHangHard = 300;
constexpr uint32_t kLongestJumpHang = std::max({kJumpHangEasy, kJumpHangNormal, kJumpHangHard});
// The travelators, lifts and slides move what they carry once more than this has passed.
constexpr uint32_t kConveyorStep = 80;
constexpr uint32_t kMoverDelayEasy = 200, kMoverDelayNormal = 125, kMoverDelayHard = 75;
constexpr uint32_t kLongestMoverDelay = std::max({kMoverDelayEasy, kMoverDelayNormal, kMoverDelayHard});
