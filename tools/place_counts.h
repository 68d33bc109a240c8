// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How often the best-first search has met each place (a hash of where the game
// stands), counted up to a small cap: one flat table, looked up with a single probe
// most of the time, rather than a node per place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class PlaceCounts {
public:
    // The times the place was met before, up to cap; this meeting is counted.
    uint32_t Meet(uint64_t place, uint32_t cap);
    size_t Bytes() const { return hashes_.capacity() * sizeof(uint64_t) + counts_.capacity(); }

private:
    void Grow();

    std::vector<uint64_t> hashes_;  // 0 for an empty slot (a place hashing to 0 is kept as 1)
    std::vector<uint8_t> counts_;
    size_t used_ = 0;
};
