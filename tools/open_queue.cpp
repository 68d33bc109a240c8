// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/open_queue.h"

namespace {
// A queue grows by a quarter at a time.
constexpr size_t kGrowth = 4;
}  // namespace

void OpenQueue::SiftUp(size_t hole, const Open& value) {
    while (hole > 0) {
        size_t parent = (hole - 1) / 2;
        if (!(open_[parent] > value)) break;
        open_[hole] = open_[parent];
        hole = parent;
    }
    open_[hole] = value;
}

void OpenQueue::Push(const Open& open) {
    if (open_.size() == open_.capacity()) open_.reserve(open_.capacity() + open_.capacity() / kGrowth + 1);
    open_.push_back(open);
    SiftUp(open_.size() - 1, open);
}

// As std::pop_heap: the last entry leaves a hole at the top, the hole sinks to a leaf
// along the earlier child of each pair (the right one on a tie), and the last entry
// rises back from there.
Open OpenQueue::Pop() {
    Open top = open_.front();
    Open last = open_.back();
    open_.pop_back();
    size_t size = open_.size();
    if (size == 0) return top;
    Open* entries = open_.data();
    size_t hole = 0, child = 0;
    while (child < (size - 1) / 2) {
        child = 2 * (child + 1);
        // The children of both of this pair, one of which the hole sinks to next.
        if (2 * child + 2 < size) {
            __builtin_prefetch(entries + 2 * child - 1);
            __builtin_prefetch(entries + 2 * child + 2);
        }
        if (entries[child] > entries[child - 1]) child--;
        entries[hole] = entries[child];
        hole = child;
    }
    if (size % 2 == 0 && child == (size - 2) / 2) {
        child = 2 * (child + 1);
        entries[hole] = entries[child - 1];
        hole = child - 1;
    }
    SiftUp(hole, last);
    return top;
}
