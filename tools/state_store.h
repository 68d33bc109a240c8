// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The states a search has met, each kept once: its compact key and a link back
// to where it was reached from, packed in blocks and found again by hash.
// Keys are compared whole, so two states never pass for one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class StateStore {
public:
    static constexpr uint32_t kFull = UINT32_MAX;

    // Holds keys of keyBytes bytes, in at most maxBytes bytes of memory.
    StateStore(size_t keyBytes, size_t maxBytes);

    // The id of a key's state (ids count from 0 in the order states are added),
    // adding it with this link when it is new; kFull when there is no room left.
    // Equal keys must come with equal hashes (the codec's KeyHash), well spread.
    uint32_t Add(const uint8_t* key, uint64_t hash, uint32_t link, bool& added);
    // Fetches the slot a key of this hash is looked up at, ahead of its Add.
    void Prefetch(uint64_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[Home(hash >> kHashShift)]);
    }
    const uint8_t* Key(uint32_t id) const { return Record(id); }
    uint32_t Link(uint32_t id) const;
    uint32_t Size() const { return count_; }
    // The memory it holds now.
    size_t Bytes() const { return blocks_.size() * BlockBytes() + slots_.size() * sizeof(uint64_t); }

private:
    static constexpr uint32_t kBlockRecords = 1u << 15;
    // A slot holds the hash's high half above id + 1 (0 for none). A slot is found by the
    // hash's highest bits, so growing needs no key read again, and a key that only shares a
    // slot's neighbourhood is told apart by the half kept, without a look at its record.
    static constexpr int kHashShift = 32;
    static constexpr uint64_t kIdMask = (uint64_t{1} << kHashShift) - 1;
    // Ids stay below 2^29, which leaves a link three bits for the move and one value for none.
    static constexpr uint32_t kMaxStates = (1u << 29) - 2;

    uint8_t* Record(uint32_t id) const {
        return blocks_[id / kBlockRecords].get() + static_cast<size_t>(id % kBlockRecords) * recordBytes_;
    }
    size_t BlockBytes() const { return static_cast<size_t>(kBlockRecords) * recordBytes_; }
    size_t Home(uint64_t highHalf) const { return static_cast<size_t>(highHalf >> (kHashShift - slotBits_)); }
    bool Grow();

    size_t keyBytes_, recordBytes_, maxBytes_;
    std::vector<std::unique_ptr<uint8_t[]>> blocks_;
    std::vector<uint64_t> slots_;
    int slotBits_ = 0;  // slots_ holds 2^slotBits_ slots
    uint32_t count_ = 0;
};
