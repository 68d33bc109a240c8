// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the distance model has read, by what it read it from, in a table of fixed size
// where a newer reading takes an older one's slot. The search keeps state after state
// that stands in the same layout, at the same place, with the same spheres left: most
// readings are worked out once and recalled after.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class ReadingRecall {
public:
    // For keys and values of these many words, with about as many slots as wanted, within
    // about mostBytes. A key's first word is never 0: that marks a slot not yet filled.
    ReadingRecall(size_t keyWords, size_t valueWords, size_t slotsWanted, size_t mostBytes);

    // The value words of the key's slot. Where the slot holds another key, it is given
    // to this one, found is false, and the caller fills in the value.
    uint64_t* Slot(const std::vector<uint64_t>& key, bool& found);

private:
    size_t keyWords_, slotWords_, slotBits_;
    std::vector<uint64_t> words_;  // slot after slot: the key, then the value
};
