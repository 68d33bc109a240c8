// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/desk_events.h"

#include <mutex>

namespace {
// A runaway sender (a held key's repeat, a fast mouse) cannot fill the memory.
constexpr size_t kMostQueued = 4096;

std::mutex lock;
std::vector<DeskEvent> queued;
}  // namespace

void QueueDeskEvent(UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> guard(lock);
    if (queued.size() < kMostQueued) queued.push_back({message, wParam, lParam});
}

std::vector<DeskEvent> TakeDeskEvents() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<DeskEvent> taken;
    taken.swap(queued);
    return taken;
}
