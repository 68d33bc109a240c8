// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The phone's keys as GetAsyncKeyState reports them: set by a back end (from
// the window's events or a key script), read by the game thread.
#pragma once
#include <atomic>

#include "platform/api/wintypes.h"

class KeyStates {
public:
    static constexpr int kCount = 256;  // the virtual-key codes

    KeyStates();
    // Codes outside 0 to kCount - 1 are never down.
    void Set(int virtualKey, bool down);
    bool IsDown(int virtualKey) const;
    // Bit 15 set while the key is down.
    SHORT AsyncState(int virtualKey) const;
    void ReleaseAll();

private:
    std::atomic<bool> down_[kCount];
};
