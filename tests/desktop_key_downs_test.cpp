// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's key-down messages come after the game thread's pass has seen the key.
#include <gtest/gtest.h>

#include <vector>

#include "platform/api/winuser.h"
#include "platform/desktop/key_downs.h"

namespace {
constexpr UINT kMarker = 0x0400;  // posted after each pass end, to see what came before it
std::vector<WPARAM> keyDowns;

LRESULT Procedure(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_KEYDOWN) keyDowns.push_back(wParam);
    return 0;
}

// Ends a pass, then handles every message posted up to then.
std::vector<WPARAM> EndPass(KeyDownMessages& messages, HWND window) {
    keyDowns.clear();
    messages.PassEnded(window);
    PostMessageW(window, kMarker, 0, 0);
    MSG message;
    do {
        GetMessageW(&message, nullptr, 0, 0);
        DispatchMessageW(&message);
    } while (message.message != kMarker);
    return keyDowns;
}

TEST(KeyDownMessages, PostedOnceAWholePassHasSeenTheKey) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = u"Test.KeyDowns";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, u"Test.KeyDowns", u"t", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    KeyDownMessages messages;

    messages.WentDown(VK_RETURN);  // during a pass, perhaps after it read the keys
    EXPECT_EQ(EndPass(messages, window), std::vector<WPARAM>{});
    messages.WentDown(VK_DOWN);  // during the pass that surely saw Return
    EXPECT_EQ(EndPass(messages, window), std::vector<WPARAM>{VK_RETURN});
    EXPECT_EQ(EndPass(messages, window), std::vector<WPARAM>{VK_DOWN});
    EXPECT_EQ(EndPass(messages, window), std::vector<WPARAM>{});

    messages.WentDown(VK_F10);
    messages.WentDown(VK_F10);  // pressed twice in one pass: two messages, in order
    EndPass(messages, window);
    EXPECT_EQ(EndPass(messages, window), (std::vector<WPARAM>{VK_F10, VK_F10}));
}
}  // namespace
