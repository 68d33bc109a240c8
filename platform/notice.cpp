// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "notice.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "current_backend.h"

namespace {
// Notices nobody takes (a test driving routines directly) stop piling up here;
// each is on the error output already.
constexpr size_t kMostWaitingNotices = 64;

std::mutex lock;
std::deque<std::string> waiting;
}  // namespace

void PostNotice(const std::string& text) {
    std::fprintf(stderr, "moxtrel: %s\n", text.c_str());
    {
        std::lock_guard<std::mutex> guard(lock);
        if (waiting.size() == kMostWaitingNotices) waiting.pop_front();
        waiting.push_back(text);
    }
    CurrentBackend().NoticePosted();
}

std::vector<std::string> TakeNotices() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> taken(waiting.begin(), waiting.end());
    waiting.clear();
    return taken;
}
