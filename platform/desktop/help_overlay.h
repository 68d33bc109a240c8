// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys of the screen the game shows, over the whole window, while the
// game waits. Main thread only.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/window_text.h"

struct SDL_Renderer;

struct HelpPage {
    std::string title;
    std::vector<std::pair<std::string, std::string>> uses;  // the keys, and what they do
};

class HelpOverlay {
public:
    void Show(HelpPage page) { page_ = std::move(page); }
    void Hide() { page_ = HelpPage{}; }
    bool Shown() const { return !page_.title.empty(); }
    void Draw(SDL_Renderer* renderer, int windowWidth, int windowHeight, int scale);
    void Forget() { text_.Forget(); }

private:
    HelpPage page_;
    WindowText text_;
};

// The page as lines of at most `columns` characters: the title, then each
// key's line with the uses in one column, or under their keys where the line
// would be too long.
std::vector<std::string> HelpLines(const HelpPage& page, size_t columns);
