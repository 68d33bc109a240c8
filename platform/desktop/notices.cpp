// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/notices.h"

#include <algorithm>

namespace {
// How long each notice stays on show, and the status line.
constexpr auto kShownFor = std::chrono::seconds(4);
constexpr auto kStatusFor = std::chrono::milliseconds(1500);
// A notice takes at most this many lines of the bar; the rest is on the error output.
constexpr size_t kMostLines = 4;
// Around the text, in the text's own pixels.
constexpr int kMargin = 3;
}  // namespace

void NoticeBar::Add(const std::vector<std::string>& notices) { queue_.insert(queue_.end(), notices.begin(), notices.end()); }

void NoticeBar::SetStatus(const std::string& status, Clock::time_point now) {
    status_ = status;
    statusAt_ = now;
}

bool NoticeBar::Update(Clock::time_point now) {
    bool changed = false;
    if (showing_ && now - shownAt_ >= kShownFor) {
        queue_.pop_front();
        showing_ = false;
        changed = true;
    }
    if (!showing_ && !queue_.empty()) {
        showing_ = true;
        shownAt_ = now;
        changed = true;
    }
    if (!status_.empty() && now - statusAt_ >= kStatusFor) {
        status_.clear();
        changed = true;
    }
    return changed;
}

void NoticeBar::Draw(SDL_Renderer* renderer, int windowWidth, int windowHeight, int scale) {
    int pixel = TextPixel(scale);
    int cellWidth = WindowText::kCellWidth * pixel, cellHeight = WindowText::kCellHeight * pixel;
    int margin = kMargin * pixel;
    size_t columns = static_cast<size_t>(std::max(1, (windowWidth - 2 * margin) / cellWidth));
    if (!status_.empty()) {
        WindowText::Shade(renderer, 0, 0, windowWidth, cellHeight + 2 * margin);
        text_.Draw(renderer, status_.substr(0, columns), margin, margin, pixel);
    }
    if (!showing_) return;
    std::vector<std::string> lines = WrapText(queue_.front(), columns);
    if (lines.size() > kMostLines) lines.resize(kMostLines);
    int height = static_cast<int>(lines.size()) * cellHeight + 2 * margin;
    int top = windowHeight - height;
    WindowText::Shade(renderer, 0, top, windowWidth, height);
    for (size_t row = 0; row < lines.size(); row++)
        text_.Draw(renderer, lines[row], margin, top + margin + static_cast<int>(row) * cellHeight, pixel);
}
