// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/reading_recall.h"

#include <algorithm>
#include <cstring>

#include "tools/hash_mix.h"

namespace {
// Past this many slots the table fills no more than it gains: a search of millions of
// states meets tens of thousands of different readings in each stretch of its way.
constexpr size_t kMostSlotBits = 16;
}  // namespace

ReadingRecall::ReadingRecall(size_t keyWords, size_t valueWords, size_t slotsWanted, size_t mostBytes)
    : keyWords_(keyWords), slotWords_(keyWords + valueWords), slotBits_(0) {
    size_t mostSlots = std::max<size_t>(std::min(slotsWanted, mostBytes / (slotWords_ * sizeof(uint64_t))), 1);
    while (slotBits_ < kMostSlotBits && (size_t{2} << slotBits_) <= mostSlots) slotBits_++;
    words_.assign(slotWords_ << slotBits_, 0);
}

uint64_t* ReadingRecall::Slot(const std::vector<uint64_t>& key, bool& found) {
    uint64_t hash = kHashStart;
    for (uint64_t word : key) HashMix(hash, static_cast<int64_t>(word));
    size_t slot = slotBits_ == 0 ? 0 : HashFinish(hash) >> (64 - slotBits_);
    uint64_t* words = &words_[slot * slotWords_];
    found = std::memcmp(words, key.data(), keyWords_ * sizeof(uint64_t)) == 0;
    if (!found) std::copy(key.begin(), key.end(), words);
    return words + keyWords_;
}
