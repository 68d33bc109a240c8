/*
 * Scales the phone's display up in an SDL window by way of a streaming texture. The game thread
 * leaves its newest frame in frame_ under frameLock_; the main thread copies it to shown_ and
 * paints from there with the lock released, so a present that waits for the screen does not hold
 * the game thread up. Open has to succeed before anything can be seen, and Close undoes it.
 */
#include "desktop_window.h"

#include <SDL.h>

#include "bitmap.h"
#include "desktop_fullscreen.h"
#include "gx.h"

bool DesktopWindow::Open(HICON icon) {
    GXDisplayProperties p = GXGetDisplayProperties();
    width_ = static_cast<int>(p.cxWidth);
    height_ = static_cast<int>(p.cyHeight);
    window_ = SDL_CreateWindow("Moxtrel Mobile", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_ * scale_,
                               height_ * scale_, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    // Only a missing window counts as failure. Without a renderer Open still returns true, and
    // Paint then draws nothing.
    if (!window_) return false;
    if (icon) {
        // The icon's pixels are 0x00RRGGBB words, as SDL's RGB888.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgb.data(), icon->width, icon->height, 32,
                                                                  icon->width * 4, SDL_PIXELFORMAT_RGB888);
        if (surface) {
            SDL_SetColorKey(surface, SDL_TRUE, 0);  // black is transparent, as in every picture
            SDL_SetWindowIcon(window_, surface);
            // The surface borrows the icon's pixels, so freeing it leaves the icon's own data
            // alone.
            SDL_FreeSurface(surface);
        }
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        // Paint can then copy to the whole target and let SDL scale and centre it by a whole
        // number. A 176 by 220 display in a 400 by 500 window is shown at 2, as 352 by 440, with
        // bars around it.
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        // The frame's 16-bit words go into the texture unconverted, so its format has to match the
        // display's.
        texture_ = SDL_CreateTexture(renderer_, p.ffFormat & kfDirect565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555,
                                     SDL_TEXTUREACCESS_STREAMING, width_, height_);
    }
    return true;
}

void DesktopWindow::Show() {
    if (!window_) return;
    SDL_ShowWindow(window_);
    Paint();
}

void DesktopWindow::Resize(int width, int height) {
    // Only the window changes size; the texture and the logical size stay as Open made them.
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width * scale_, height * scale_);
}

void DesktopWindow::Close() {
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order. The null pointers make a second Close harmless.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void DesktopWindow::Raise() {
    if (window_) SDL_RaiseWindow(window_);
}

void DesktopWindow::ToggleFullScreen() {
    if (window_) SwitchFullScreen(window_);
}

void DesktopWindow::FrameReady(std::vector<uint16_t> pixels) {
    std::lock_guard<std::mutex> guard(frameLock_);
    // A swap keeps the lock short, with no pixels copied. A frame the main thread has not taken
    // yet is replaced, so it is skipped.
    frame_.swap(pixels);
    frameReady_ = true;
}

void DesktopWindow::ShowLatestFrame() {
    {
        std::lock_guard<std::mutex> guard(frameLock_);
        if (!frameReady_) return;
        frameReady_ = false;
        // shown_ keeps its pixels after painting, so Paint can draw the same frame again.
        shown_ = frame_;
    }
    Paint();
}

void DesktopWindow::Paint() {
    if (!renderer_) return;
    if (shown_.empty()) {
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);  // the window's own white background
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The frame must hold width_ times height_ words; a row of 176 pixels takes 352 bytes.
        SDL_UpdateTexture(texture_, nullptr, shown_.data(), width_ * static_cast<int>(sizeof(uint16_t)));
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}
