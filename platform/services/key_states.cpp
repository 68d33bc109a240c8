// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/key_states.h"

namespace {
constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);  // bit 15

bool InRange(int virtualKey) { return virtualKey >= 0 && virtualKey < KeyStates::kCount; }
}  // namespace

KeyStates::KeyStates() { ReleaseAll(); }

void KeyStates::Set(int virtualKey, bool down) {
    if (InRange(virtualKey)) down_[virtualKey] = down;
}

bool KeyStates::IsDown(int virtualKey) const { return InRange(virtualKey) && down_[virtualKey]; }

SHORT KeyStates::AsyncState(int virtualKey) const { return IsDown(virtualKey) ? kDownBit : 0; }

void KeyStates::ReleaseAll() {
    // Tools release every key at every pass they play: plain stores, then one fence.
    for (auto& key : down_) key.store(false, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
}
