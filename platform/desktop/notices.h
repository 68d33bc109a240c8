// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The notice bar: the player's notices, one at a time for a few seconds
// each, in a bar across the foot of the window, over the game's picture;
// and the status line at its top, for what a window key just did (the
// volume), shown at once for a moment. Main thread only.
#pragma once
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "platform/desktop/window_text.h"

struct SDL_Renderer;

class NoticeBar {
public:
    using Clock = std::chrono::steady_clock;

    void Add(const std::vector<std::string>& notices);
    // Puts this in the status line now, in place of what it showed.
    void SetStatus(const std::string& status, Clock::time_point now);
    // Moves on to the next notice when the one shown has had its time, and
    // clears the status line after its moment: true when what is shown has
    // changed, so the window must be painted.
    bool Update(Clock::time_point now);
    // Draws what is shown over a window of this many pixels, whose picture is scaled by scale.
    void Draw(SDL_Renderer* renderer, int windowWidth, int windowHeight, int scale);
    void Forget() { text_.Forget(); }

private:
    std::deque<std::string> queue_;
    bool showing_ = false;
    Clock::time_point shownAt_{};
    std::string status_;
    Clock::time_point statusAt_{};
    WindowText text_;
};
