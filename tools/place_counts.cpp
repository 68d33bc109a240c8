// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/place_counts.h"

#include <algorithm>

namespace {
constexpr size_t kFirstSlots = 1024;
}  // namespace

void PlaceCounts::Grow() {
    std::vector<uint64_t> hashes(hashes_.empty() ? kFirstSlots : hashes_.size() * 2, 0);
    std::vector<uint8_t> counts(hashes.size(), 0);
    size_t mask = hashes.size() - 1;
    for (size_t i = 0; i < hashes_.size(); i++) {
        if (hashes_[i] == 0) continue;
        size_t at = hashes_[i] & mask;
        while (hashes[at] != 0) at = (at + 1) & mask;
        hashes[at] = hashes_[i];
        counts[at] = counts_[i];
    }
    hashes_.swap(hashes);
    counts_.swap(counts);
}

uint32_t PlaceCounts::Meet(uint64_t place, uint32_t cap) {
    // At most half the slots are in use, so that a probe seldom goes past its first.
    if ((used_ + 1) * 2 > hashes_.size()) Grow();
    uint64_t hash = std::max<uint64_t>(place, 1);
    size_t mask = hashes_.size() - 1;
    size_t at = hash & mask;
    while (hashes_[at] != 0 && hashes_[at] != hash) at = (at + 1) & mask;
    if (hashes_[at] == 0) {
        hashes_[at] = hash;
        used_++;
    }
    uint32_t met = counts_[at];
    if (met < cap) counts_[at] = static_cast<uint8_t>(met + 1);
    return std::min(met, cap);
}
