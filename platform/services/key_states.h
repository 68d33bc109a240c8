// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The phone's keys as GetAsyncKeyState reports them: set by a back end (from
// the window's events or a key script), read by the game thread.
#pragma once
#include <atomic>
#include <bitset>

#include "platform/api/wintypes.h"

class KeyStates {
public:
    static constexpr int kCount = 256;  // the virtual-key codes

    KeyStates();
    // Codes outside 0 to kCount - 1 are never down. Inline: the game asks a few dozen
    // times a pass, and the solver plays millions of passes.
    void Set(int virtualKey, bool down) {
        if (InRange(virtualKey)) down_[virtualKey].store(down, std::memory_order_release);
    }
    bool IsDown(int virtualKey) const {
        return InRange(virtualKey) && down_[virtualKey].load(std::memory_order_acquire);
    }
    // Bit 15 set while the key is down: the game's question, which is noted. Only the
    // game's own thread asks, so the note needs no lock.
    SHORT AsyncState(int virtualKey) const {
        if (!InRange(virtualKey)) return 0;
        asked_[static_cast<size_t>(virtualKey)] = true;
        return down_[virtualKey].load(std::memory_order_acquire) ? kDownBit : 0;
    }
    // The keys the game asked about since they were last taken: a tool that plays the
    // same state under two sets of keys knows that, had the game asked only about keys
    // both sets agree on, both would have played alike.
    std::bitset<kCount> TakeAsked() {
        std::bitset<kCount> asked = asked_;
        asked_.reset();
        return asked;
    }
    void ReleaseAll();

private:
    static constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);
    static bool InRange(int virtualKey) { return virtualKey >= 0 && virtualKey < kCount; }

    std::atomic<bool> down_[kCount];
    mutable std::bitset<kCount> asked_;
};
