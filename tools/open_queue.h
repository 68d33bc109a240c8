// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The best-first search's queue of states to play on from: a binary heap that
// pops in exactly the order std::push_heap and std::pop_heap give (ties
// included, so a search comes to the same states). Below the top few levels a
// heap's every step misses the cache, so the entries' orders are kept apart
// from their ids and laid out by cache line: the eight great-grandchildren of a
// node share a line, fetched (with the level below) as the sinking hole reaches the node.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Open {
    uint32_t priority, passes, id;
    // Lower priorities first, and among equals the state more passes in.
    bool operator>(const Open& other) const {
        return priority != other.priority ? priority > other.priority : passes < other.passes;
    }
};

class OpenQueue {
public:
    bool Empty() const { return size_ == 0; }
    size_t Size() const { return size_; }
    Open Top() const { return At(0); }
    // What its room for entries takes: an order and an id each, as a plain Open would.
    size_t Bytes() const { return capacity_ * (sizeof(uint64_t) + sizeof(uint32_t)); }
    // Grows by a share of what it holds rather than doubling, so that little of its memory stands empty.
    void Push(const Open& open);
    Open Pop();

private:
    // Room for values of one kind, where the slot before the first starts a cache line.
    template <typename T>
    class Lined {
    public:
        T* Slots() { return buffer_.data() + pad_ + 1; }
        const T* Slots() const { return buffer_.data() + pad_ + 1; }
        // Room for capacity values, the first used of them kept.
        void Resize(size_t capacity, size_t used);

    private:
        std::vector<T> buffer_;
        size_t pad_ = 0;
    };

    // An entry's place in the order as one number: greater comes later, as Open's > has it.
    static uint64_t OrderOf(const Open& open) {
        return uint64_t{open.priority} << 32 | (UINT32_MAX - open.passes);
    }
    Open At(size_t index) const;
    // std::__push_heap's sift: the value rises from the hole while its parent comes after it.
    void SiftUp(size_t hole, uint64_t order, uint32_t id);

    Lined<uint64_t> orders_;
    Lined<uint32_t> ids_;
    size_t size_ = 0, capacity_ = 0;
};
