// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mode loop ends each pass with a sleep of this many milliseconds; the
// back ends know the end of a pass by it.
#pragma once
#include "platform/api/wintypes.h"

constexpr DWORD kPassLength = 10;
// The tick count a clock that counts sleeps starts at.
constexpr DWORD kVirtualClockStart = 100000;
