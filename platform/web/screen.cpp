// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/screen.h"

#include <SDL.h>

#include "platform/api/display.h"
#include "platform/api/gx.h"

bool WebScreen::Open() {
    GXDisplayProperties p = GXGetDisplayProperties();
    int width = static_cast<int>(p.cxWidth), height = static_cast<int>(p.cyHeight);
    window_ = SDL_CreateWindow("Moxtrel Mobile", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    if (!window_) return false;
    // Each pixel takes 32 bits, so Show can write it as one uint32_t.
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    // Starts as zeros, so a first frame of all zeros counts as already drawn.
    shown_.assign(display::PixelCount(), 0);
    return frame_ != nullptr;
}

void WebScreen::Show() {
    if (!frame_ || display::Shows(shown_.data())) return;
    display::CopyTo(shown_.data());
    // The display's colours as its shots give them, each channel's bits repeated into eight.
    SDL_LockSurface(frame_);
    auto* rows = static_cast<uint8_t*>(frame_->pixels);
    for (int y = 0; y < frame_->h; y++) {
        // The pitch is in bytes and may exceed four times the width, so the row is found before
        // the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(rows + static_cast<size_t>(y) * frame_->pitch);
        for (int x = 0; x < frame_->w; x++) row[x] = display::PixelRgb(x, y);
    }
    SDL_UnlockSurface(frame_);
    // Asked for at each draw, since SDL invalidates a window's surface when the window is resized.
    SDL_Surface* canvas = SDL_GetWindowSurface(window_);
    if (!canvas) return;
    // The blit converts to the canvas's own pixel format.
    SDL_BlitSurface(frame_, nullptr, canvas, nullptr);
    SDL_UpdateWindowSurface(window_);
}
