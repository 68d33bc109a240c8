// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/window.h"

#include <SDL.h>

#include <cmath>

#include <algorithm>

#include "platform/api/bitmap.h"
#include "platform/api/display.h"
#include "platform/api/gx.h"
#include "platform/desktop/fullscreen.h"

namespace {
// For a screen that does not say how often it refreshes.
constexpr int kUsualRefreshRate = 60;
}  // namespace

// False only when there is no window. A missing renderer still gives true: Paint and
// ShowLatestFrame then return at once and WaitMilliseconds gives its longest wait.
bool DesktopWindow::Open(HICON icon) {
    GXDisplayProperties p = GXGetDisplayProperties();
    width_ = static_cast<int>(p.cxWidth);
    height_ = static_cast<int>(p.cyHeight);
    window_ = SDL_CreateWindow("Moxtrel Mobile", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_ * scale_,
                               height_ * scale_, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    if (icon) {
        // The icon's pixels are 0x00RRGGBB words, as SDL's RGB888.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgb.data(), icon->width, icon->height, 32,
                                                                  icon->width * 4, SDL_PIXELFORMAT_RGB888);
        // The surface uses the icon's own pixels without a copy, so they have to last until
        // SDL_FreeSurface below.
        if (surface) {
            SDL_SetColorKey(surface, SDL_TRUE, 0);  // black is transparent, as in every picture
            SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        // The texture needs the display's own 16-bit layout, since Paint uploads the frame's words
        // unconverted.
        texture_ = SDL_CreateTexture(renderer_, p.ffFormat & kfDirect565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555,
                                     SDL_TEXTUREACCESS_STREAMING, width_, height_);
    }
    Uint32 wake = SDL_RegisterEvents(1);
    std::lock_guard<std::mutex> guard(frameLock_);
    // SDL gives -1 when it has no event number left. Zero stands for no wake: FrameReady and Wake
    // then push nothing, and a frame waits for the next ShowLatestFrame call.
    wakeEvent_ = wake == static_cast<Uint32>(-1) ? 0 : wake;
    return true;
}

void DesktopWindow::Show() {
    if (!window_) return;
    SDL_ShowWindow(window_);
    shownOnce_ = true;
    SDL_DisplayMode mode;
    int rate = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 ? mode.refresh_rate : 0;
    refresh_ = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
               (rate > 0 ? rate : kUsualRefreshRate);
    Paint();
}

void DesktopWindow::Resize(int width, int height) {
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width * scale_, height * scale_);
}

void DesktopWindow::Close() {
    {
        std::lock_guard<std::mutex> guard(frameLock_);
        // Cleared first, so that FrameReady and Wake, which read this under the same lock, pick up
        // no event number from here on.
        wakeEvent_ = 0;
    }
    notices_.Forget();
    help_.Forget();
    // SDL_DestroyRenderer frees its textures too, so the texture has to go before it.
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

void DesktopWindow::FrameReady() {
    SDL_Event wake{};
    {
        std::lock_guard<std::mutex> guard(frameLock_);
        // The newest frame taken: the waiting one, else the one on show. If the display still
        // holds the same pixels there is nothing to take. The size test comes first because shown_
        // is empty before the first frame and cannot be compared.
        const std::vector<uint16_t>& last = fresh_ ? pending_ : shown_;
        size_t count = display::PixelCount();
        if (last.size() == count && display::Shows(last.data())) return;
        pending_.resize(count);
        display::CopyTo(pending_.data());
        // One wake for each frame taken: a frame waiting already has its own.
        if (!fresh_) wake.type = wakeEvent_;
        fresh_ = true;
    }
    if (wake.type) SDL_PushEvent(&wake);
}

int DesktopWindow::WaitMilliseconds(int longest) const {
    if (!renderer_) return longest;  // nothing is ever shown
    {
        std::lock_guard<std::mutex> guard(frameLock_);
        if (!fresh_) return longest;
    }
    // Rounded up, because ShowLatestFrame refuses a call made even a fraction early: with 3.2 ms
    // left the wait is 4. An overdue frame gives a negative count, which becomes 0.
    auto due = std::chrono::ceil<std::chrono::milliseconds>(lastPaint_ + refresh_ - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(due)>(due, 0, longest));
}

void DesktopWindow::ShowLatestFrame() {
    // A frame that comes too early stays in pending_ with fresh_ set, for a later call; a newer
    // one from FrameReady overwrites it meanwhile.
    if (!renderer_ || Clock::now() < lastPaint_ + refresh_) return;
    {
        std::lock_guard<std::mutex> guard(frameLock_);
        if (!fresh_) return;
        // The old picture's buffer goes back to FrameReady to be filled again. Paint reads shown_
        // outside the lock, which works because only this swap changes it and FrameReady merely
        // reads it.
        shown_.swap(pending_);
        fresh_ = false;
    }
    Paint();
}

void DesktopWindow::Paint() {
    if (!renderer_) return;
    // Timed from the start: a present that waits for the screen's refresh
    // must not push the next frame past the refresh after.
    lastPaint_ = Clock::now();
    // The display at the largest whole scale that fits, in the middle of the window.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &windowWidth, &windowHeight);
    // For a 176 by 220 display in a 1000 by 700 window, the smaller of 5 and 3 is 3, so the
    // picture is 528 by 660 at 236, 20. A window smaller than the display keeps scale 1 and cuts
    // the edges off.
    shownScale_ = std::max(1, std::min(windowWidth / width_, windowHeight / height_));
    SDL_Rect picture{(windowWidth - width_ * shownScale_) / 2, (windowHeight - height_ * shownScale_) / 2,
                     width_ * shownScale_, height_ * shownScale_};
    if (shown_.empty()) {
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);  // the window's own white background
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_UpdateTexture(texture_, nullptr, shown_.data(), width_ * static_cast<int>(sizeof(uint16_t)));
        SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
    }
    if (!IsFullScreen()) windowedScale_ = shownScale_;
    help_.Draw(renderer_, windowWidth, windowHeight, shownScale_);
    notices_.Draw(renderer_, windowWidth, windowHeight, shownScale_);
    SDL_RenderPresent(renderer_);
}

void DesktopWindow::Wake() {
    SDL_Event wake{};
    {
        std::lock_guard<std::mutex> guard(frameLock_);
        wake.type = wakeEvent_;
    }
    if (wake.type) SDL_PushEvent(&wake);
}

void DesktopWindow::AddNotices(const std::vector<std::string>& notices) { notices_.Add(notices); }

void DesktopWindow::UpdateNotices() {
    // Update is not called until the window has been shown, so that a notice's seconds do not run
    // out while it is hidden.
    if (shownOnce_ && notices_.Update(Clock::now())) Paint();
}

bool DesktopWindow::IsFullScreen() const { return window_ && CoversTheScreen(window_); }

void DesktopWindow::SetStatus(const std::string& status) {
    notices_.SetStatus(status, Clock::now());
    Paint();
}

void DesktopWindow::ShowHelp(HelpPage page) {
    help_.Show(std::move(page));
    Paint();
}

void DesktopWindow::HideHelp() {
    help_.Hide();
    Paint();
}

void DesktopWindow::DisplayPoint(int windowX, int windowY, int& x, int& y) const {
    x = windowX;
    y = windowY;
    if (!renderer_ || !window_) return;
    // As Paint lays the picture out, in the renderer's pixels (more than the
    // window's on a screen that scales windows up).
    int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    double outputX = windowX * static_cast<double>(outputWidth) / windowWidth;
    double outputY = windowY * static_cast<double>(outputHeight) / windowHeight;
    // Divided as whole numbers, as in Paint, so that both agree to the pixel: 177 left over gives
    // 88, not 88.5.
    double left = (outputWidth - width_ * shownScale_) / 2, top = (outputHeight - height_ * shownScale_) / 2;
    // floor keeps points beyond the left and top edges negative, where a plain cast would turn
    // -0.5 into 0, a point on the display. At scale 3 with left 236, an outputX of 300 gives 21.
    x = static_cast<int>(std::floor((outputX - left) / shownScale_));
    y = static_cast<int>(std::floor((outputY - top) / shownScale_));
}
