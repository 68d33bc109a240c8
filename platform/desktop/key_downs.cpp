// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/key_downs.h"

#include "platform/api/winuser.h"

// Holds each key-down back by moving it from waiting_ to seen_ and then to the window at
// successive PassEnded calls: a key down during pass 5 is posted as pass 6 ends.
void KeyDownMessages::WentDown(int key) {
    std::lock_guard<std::mutex> guard(lock_);
    waiting_.push_back(key);
}

void KeyDownMessages::PassEnded(HWND window) {
    std::vector<int> due;
    {
        std::lock_guard<std::mutex> guard(lock_);
        due.swap(seen_);
        seen_.swap(waiting_);
    }
    for (int key : due) PostMessageW(window, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
}
