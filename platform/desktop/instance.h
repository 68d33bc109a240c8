// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One copy per user, in the window: the main window listens for a second
// start asking it to come to the front, and a copy found running elsewhere
// stands as a remote window that such requests go to.
#pragma once
#include <atomic>

#include "platform/api/wintypes.h"
#include "platform/desktop/instance_socket.h"

class SingleInstance {
public:
    // Whether this copy is the user's first, decided once for the process.
    static instance::Claim Claim();
    // The main window was made or is gone.
    void Listen();
    void StopListening();
    // Main thread: whether the window was asked to come to the front since the last call.
    bool TakeRaiseRequest();
    // A remote window is asked through its socket; ours notes the request.
    void Raise(HWND window);
    HWND FindRunningCopy(LPCWSTR className, LPCWSTR title);

private:
    std::atomic<bool> raise_{false};
};
