// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The best-first search's queue of states to play on from: a binary heap that
// pops in exactly the order std::push_heap and std::pop_heap give (ties
// included, so a search comes to the same states), each step down fetching
// the level below ahead, since below the top few levels a heap's every step
// misses the cache.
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
    bool Empty() const { return open_.empty(); }
    size_t Size() const { return open_.size(); }
    const Open& Top() const { return open_.front(); }
    size_t Bytes() const { return open_.capacity() * sizeof(Open); }
    // Grows by a share of what it holds rather than doubling, so that little of its memory stands empty.
    void Push(const Open& open);
    Open Pop();

private:
    // std::__push_heap's sift: the value rises from the hole while its parent comes after it.
    void SiftUp(size_t hole, const Open& value);

    std::vector<Open> open_;
};
