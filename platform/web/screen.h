// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The phone's display on the page: an SDL window on the page's canvas, at
// the display's own size. The page scales the canvas by whole pixels.
#pragma once
#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

class WebScreen {
public:
    bool Open();
    // Draws the display's frame on the canvas when it differs from the last one drawn.
    void Show();

private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* frame_ = nullptr;
    std::vector<uint16_t> shown_;
};
