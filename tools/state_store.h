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
    uint32_t Add(const uint8_t* key, uint32_t link, bool& added);
    const uint8_t* Key(uint32_t id) const { return Record(id); }
    uint32_t Link(uint32_t id) const;
    uint32_t Size() const { return count_; }
    // The memory it holds now.
    size_t Bytes() const { return blocks_.size() * BlockBytes() + slots_.size() * sizeof(uint32_t); }

private:
    static constexpr uint32_t kBlockRecords = 1u << 15;
    // A slot holds id + 1 and, in the bits above, a few bits of the key's hash: most
    // keys that only share a slot's neighbourhood are told apart without a look at the key.
    static constexpr int kTagShift = 29;
    static constexpr uint32_t kIdMask = (1u << kTagShift) - 1;
    // Ids stay below kIdMask, which leaves a link three bits for the move and one value for none.
    static constexpr uint32_t kMaxStates = kIdMask - 1;

    uint8_t* Record(uint32_t id) const {
        return blocks_[id / kBlockRecords].get() + static_cast<size_t>(id % kBlockRecords) * recordBytes_;
    }
    size_t BlockBytes() const { return static_cast<size_t>(kBlockRecords) * recordBytes_; }
    uint64_t Hash(const uint8_t* key) const;
    static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 61) << kTagShift; }
    bool Grow();

    size_t keyBytes_, recordBytes_, maxBytes_;
    std::vector<std::unique_ptr<uint8_t[]>> blocks_;
    std::vector<uint32_t> slots_;  // tag and id + 1 of a state hashed there, 0 for none
    uint32_t count_ = 0;
};
