// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The notice bar: the player's notices, one at a time for a few seconds
// each, in a bar across the foot of the window, drawn over the game's
// picture in the game's own font. Main thread only.
#pragma once
#include <chrono>
#include <deque>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

class NoticeBar {
public:
    using Clock = std::chrono::steady_clock;

    ~NoticeBar();
    void Add(const std::vector<std::string>& notices);
    // Moves on to the next notice when the one shown has had its time: true
    // when what the bar shows has changed, so the window must be painted.
    bool Update(Clock::time_point now);
    // Draws the bar, if a notice is shown, over a window of this many pixels
    // whose picture is scaled by scale.
    void Draw(SDL_Renderer* renderer, int windowWidth, int windowHeight, int scale);
    // The renderer is going: the font made for it goes with it.
    void Forget();

private:
    void MakeFont(SDL_Renderer* renderer);

    std::deque<std::string> queue_;
    bool showing_ = false;
    Clock::time_point shownAt_{};
    SDL_Texture* font_ = nullptr;
};

// A line of text cut at blanks into lines of at most width characters (a
// word longer than that is cut where the line ends).
std::vector<std::string> WrapText(const std::string& text, size_t width);
