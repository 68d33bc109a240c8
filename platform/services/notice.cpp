// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/notice.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace {
// Notices nobody takes (a test driving routines directly) stop piling up here;
// each is on the error output already.
constexpr size_t kMostWaitingNotices = 64;

std::mutex lock;
std::deque<std::string> waiting;
std::function<void()> posted;
}  // namespace

void PostNotice(const std::string& text) {
    std::function<void()> wake;
    std::fprintf(stderr, "moxtrel: %s\n", text.c_str());
    {
        std::lock_guard<std::mutex> guard(lock);
        if (waiting.size() == kMostWaitingNotices) waiting.pop_front();
        waiting.push_back(text);
        wake = posted;
    }
    if (wake) wake();
}

std::vector<std::string> TakeNotices() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> taken(waiting.begin(), waiting.end());
    waiting.clear();
    return taken;
}

void WhenNoticePosted(std::function<void()> wake) {
    std::lock_guard<std::mutex> guard(lock);
    posted = std::move(wake);
}
