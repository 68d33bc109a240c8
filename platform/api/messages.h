// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The message queue shared by every back end, and the window records.
#pragma once
#include <string>
#include "platform/api/winuser.h"

struct WindowRecord {
    std::u16string className;
    std::u16string title;
    WNDPROC procedure = nullptr;
    HICON icon = nullptr;
    bool alive = true;
    bool remote = false;  // a running copy found through its socket
    std::string remoteSocket;
};

namespace messages {
// Headless lock-step: blocks until the main thread has handled every posted
// message and waits for the next one, or waits for the game thread itself.
void WaitUntilMainIdle();
// The main thread is blocked waiting for another thread (true) or no longer (false).
void MainWaitsForThread(bool waiting);
// Main thread: wait until a message is queued (headless back end).
void WaitForPost();
}  // namespace messages
