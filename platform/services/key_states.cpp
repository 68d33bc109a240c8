// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/key_states.h"

KeyStates::KeyStates() { ReleaseAll(); }

void KeyStates::ReleaseAll() {
    // Tools release every key at every pass they play: plain stores, then one fence.
    for (auto& key : down_) key.store(false, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
}
