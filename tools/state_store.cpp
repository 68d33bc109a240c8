// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/state_store.h"

#include <cstring>

namespace {
constexpr int kFirstSlotBits = 10;
}  // namespace

StateStore::StateStore(size_t keyBytes, size_t maxBytes)
    : keyBytes_(keyBytes), recordBytes_(keyBytes + sizeof(uint32_t)), maxBytes_(maxBytes) {}

uint32_t StateStore::Link(uint32_t id) const {
    uint32_t link;
    std::memcpy(&link, Record(id) + keyBytes_, sizeof link);
    return link;
}

// Doubles the slots, from the hash halves they hold; the old ones are let go only after
// the new ones are filled.
bool StateStore::Grow() {
    int bits = slots_.empty() ? kFirstSlotBits : slotBits_ + 1;
    size_t size = size_t{1} << bits;
    if (bits > kHashShift ||
        blocks_.size() * BlockBytes() + (slots_.size() + size) * sizeof(uint64_t) > maxBytes_)
        return false;
    std::vector<uint64_t> slots(size, 0);
    slotBits_ = bits;
    for (uint64_t slot : slots_) {
        if (slot == 0) continue;
        size_t at = Home(slot >> kHashShift);
        while (slots[at] != 0) at = (at + 1) & (size - 1);
        slots[at] = slot;
    }
    slots_.swap(slots);
    return true;
}

uint32_t StateStore::Add(const uint8_t* key, uint64_t hash, uint32_t link, bool& added) {
    added = false;
    // At most three quarters of the slots are in use, so a search always ends at an empty one.
    if ((static_cast<size_t>(count_) + 1) * 4 > slots_.size() * 3 && !Grow()) return kFull;
    size_t mask = slots_.size() - 1;
    uint64_t half = hash >> kHashShift;
    size_t at = Home(half);
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        if (slots_[at] >> kHashShift != half) continue;
        auto id = static_cast<uint32_t>((slots_[at] & kIdMask) - 1);
        if (std::memcmp(Key(id), key, keyBytes_) == 0) return id;
    }
    if (count_ == kMaxStates) return kFull;
    if (count_ % kBlockRecords == 0) {
        if (Bytes() + BlockBytes() > maxBytes_) return kFull;
        blocks_.push_back(std::make_unique<uint8_t[]>(BlockBytes()));
    }
    uint32_t id = count_++;
    std::memcpy(Record(id), key, keyBytes_);
    std::memcpy(Record(id) + keyBytes_, &link, sizeof link);
    slots_[at] = half << kHashShift | (id + 1);
    added = true;
    return id;
}
