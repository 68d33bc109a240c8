// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Key-down messages in the window, timed after the game: a key's WM_KEYDOWN
// reaches the window procedure once a whole pass of the game thread has seen
// the key down, so the procedure acts on what that pass set (the menu's Quit
// asks to end at the key's own message, not at the next key press).
#pragma once
#include <mutex>
#include <vector>

#include "platform/api/wintypes.h"

class KeyDownMessages {
public:
    // Main thread: a phone key went down.
    void WentDown(int key);
    // Game thread, at the end of a pass: posts the key-downs that came before
    // the pass began, and holds back the newer ones until the next pass ends.
    void PassEnded(HWND window);

private:
    std::mutex lock_;
    std::vector<int> waiting_, seen_;  // seen_: down before the pass that is running began
};
