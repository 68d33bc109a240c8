// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform called before any back end is installed: it runs headless,
// on the virtual clock, with no keys down, instead of failing.
#include <gtest/gtest.h>

#include "platform/api/winbase.h"
#include "platform/api/winuser.h"

TEST(NoBackend, PlatformRunsHeadless) {
    DWORD start = GetTickCount();
    Sleep(25);
    EXPECT_EQ(GetTickCount(), start + 25);
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);
}
