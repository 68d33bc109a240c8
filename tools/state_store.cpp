// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/state_store.h"

#include <cstring>

namespace {
constexpr size_t kFirstSlots = 1024;

uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}
}  // namespace

StateStore::StateStore(size_t keyBytes, size_t maxBytes)
    : keyBytes_(keyBytes), recordBytes_(keyBytes + sizeof(uint32_t)), maxBytes_(maxBytes) {}

uint64_t StateStore::Hash(const uint8_t* key) const {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ keyBytes_;
    for (size_t at = 0; at < keyBytes_; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, key + at, keyBytes_ - at < 8 ? keyBytes_ - at : 8);
        h = Mix(h ^ word) * 0x9e3779b97f4a7c15ull;
    }
    return Mix(h);
}

uint32_t StateStore::Link(uint32_t id) const {
    uint32_t link;
    std::memcpy(&link, Record(id) + keyBytes_, sizeof link);
    return link;
}

// Doubles the slots; the old ones are let go only after the new ones are filled.
bool StateStore::Grow() {
    size_t size = slots_.empty() ? kFirstSlots : slots_.size() * 2;
    if (blocks_.size() * BlockBytes() + (slots_.size() + size) * sizeof(uint32_t) > maxBytes_) return false;
    std::vector<uint32_t> slots(size, 0);
    for (uint32_t id = 0; id < count_; id++) {
        uint64_t hash = Hash(Key(id));
        size_t at = hash & (size - 1);
        while (slots[at] != 0) at = (at + 1) & (size - 1);
        slots[at] = Tag(hash) | (id + 1);
    }
    slots_.swap(slots);
    return true;
}

uint32_t StateStore::Add(const uint8_t* key, uint32_t link, bool& added) {
    added = false;
    // At most three quarters of the slots are in use, so a search always ends at an empty one.
    if ((static_cast<size_t>(count_) + 1) * 4 > slots_.size() * 3 && !Grow()) return kFull;
    size_t mask = slots_.size() - 1;
    uint64_t hash = Hash(key);
    uint32_t tag = Tag(hash);
    size_t at = hash & mask;
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        uint32_t id = (slots_[at] & kIdMask) - 1;
        if ((slots_[at] & ~kIdMask) == tag && std::memcmp(Key(id), key, keyBytes_) == 0) return id;
    }
    if (count_ == kMaxStates) return kFull;
    if (count_ % kBlockRecords == 0) {
        if (Bytes() + BlockBytes() > maxBytes_) return kFull;
        blocks_.push_back(std::make_unique<uint8_t[]>(BlockBytes()));
    }
    uint32_t id = count_++;
    std::memcpy(Record(id), key, keyBytes_);
    std::memcpy(Record(id) + keyBytes_, &link, sizeof link);
    slots_[at] = tag | (id + 1);
    added = true;
    return id;
}
