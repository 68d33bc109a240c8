// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/open_queue.h"

#include <algorithm>

namespace {
// A queue grows by a quarter at a time.
constexpr size_t kGrowth = 4;
constexpr uintptr_t kLineBytes = 64;
}  // namespace

template <typename T>
void OpenQueue::Lined<T>::Resize(size_t capacity, size_t used) {
    // A line's worth more than the slots asked for, so that the slot before the first can start one.
    std::vector<T> buffer(capacity + kLineBytes / sizeof(T));
    auto address = reinterpret_cast<uintptr_t>(buffer.data());
    size_t pad = ((kLineBytes - address % kLineBytes) % kLineBytes) / sizeof(T);
    if (used > 0) std::copy(Slots(), Slots() + used, buffer.data() + pad + 1);
    buffer_.swap(buffer);
    pad_ = pad;
}

Open OpenQueue::At(size_t index) const {
    uint64_t order = orders_.Slots()[index];
    return {static_cast<uint32_t>(order >> 32), UINT32_MAX - static_cast<uint32_t>(order), ids_.Slots()[index]};
}

void OpenQueue::SiftUp(size_t hole, uint64_t order, uint32_t id) {
    uint64_t* orders = orders_.Slots();
    uint32_t* ids = ids_.Slots();
    while (hole > 0) {
        size_t parent = (hole - 1) / 2;
        if (orders[parent] <= order) break;
        orders[hole] = orders[parent];
        ids[hole] = ids[parent];
        hole = parent;
    }
    orders[hole] = order;
    ids[hole] = id;
}

void OpenQueue::Push(const Open& open) {
    if (size_ == capacity_) {
        capacity_ += capacity_ / kGrowth + 1;
        orders_.Resize(capacity_, size_);
        ids_.Resize(capacity_, size_);
    }
    SiftUp(size_++, OrderOf(open), open.id);
}

// As std::pop_heap: the last entry leaves a hole at the top, the hole sinks to a leaf
// along the earlier child of each pair (the right one on a tie), and the last entry
// rises back from there.
Open OpenQueue::Pop() {
    Open top = At(0);
    size_t size = --size_;
    if (size == 0) return top;
    uint64_t* orders = orders_.Slots();
    uint32_t* ids = ids_.Slots();
    uint64_t lastOrder = orders[size];
    uint32_t lastId = ids[size];
    size_t hole = 0, child = 0;
    while (child < (size - 1) / 2) {
        child = 2 * (child + 1);
        // The grandchildren of this pair (a line of orders) and their children (two): the
        // hole reaches them in two and three steps, and a step is quicker than a miss.
        if (4 * child < size) {
            __builtin_prefetch(orders + 4 * child - 1);
            __builtin_prefetch(ids + 4 * child - 1);
        }
        if (8 * child < size) {
            __builtin_prefetch(orders + 8 * child - 1);
            __builtin_prefetch(orders + 8 * child - 1 + kLineBytes / sizeof(uint64_t));
            __builtin_prefetch(ids + 8 * child - 1);
        }
        if (orders[child] > orders[child - 1]) child--;
        orders[hole] = orders[child];
        ids[hole] = ids[child];
        hole = child;
    }
    if (size % 2 == 0 && child == (size - 2) / 2) {
        child = 2 * (child + 1);
        orders[hole] = orders[child - 1];
        ids[hole] = ids[child - 1];
        hole = child - 1;
    }
    SiftUp(hole, lastOrder, lastId);
    return top;
}
