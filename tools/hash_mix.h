// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A 64-bit hash built up a value at a time, for the solver's tables of layouts,
// places and scenes: quick, and enough to tell them apart.
#pragma once
#include <cstdint>

constexpr uint64_t kHashStart = 0x9e3779b97f4a7c15ull;

inline void HashMix(uint64_t& h, int64_t value) {
    h = (h ^ static_cast<uint64_t>(value)) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
}

// Spreads a hash's bits over all 64, for a table that goes by its highest bits.
inline uint64_t HashFinish(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}
