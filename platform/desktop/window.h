// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop window: the phone's display scaled up in an SDL window, showing
// the newest frame the game thread handed over. Main thread only, except
// FrameReady.
#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/api/wintypes.h"
#include "platform/desktop/help_overlay.h"
#include "platform/desktop/notices.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class DesktopWindow {
public:
    // Scale: window pixels per display pixel, 1 or more.
    explicit DesktopWindow(int scale) : scale_(scale < 1 ? 1 : scale), windowedScale_(scale_) {}
    // Makes the window, hidden, with the icon; false when SDL cannot.
    bool Open(HICON icon);
    bool IsOpen() const { return window_ != nullptr; }
    void Show();
    void Resize(int width, int height);  // in display pixels
    void Close();
    void Raise();
    void ToggleFullScreen();
    // Game thread: hands the display's frame over if it differs from the last
    // one handed over, and wakes the main thread for it. Never waits for the screen.
    void FrameReady();
    // How long the main thread may wait for events, at most longest
    // milliseconds: less while a new frame waits for the next refresh.
    int WaitMilliseconds(int longest) const;
    // Shows the newest frame handed over, if a refresh has passed since the last one shown.
    void ShowLatestFrame();
    // Draws the frame shown again (the window was uncovered or resized).
    void Paint();
    // Any thread: wakes the main thread's wait for events.
    void Wake();
    // Queues notices for the bar at the window's foot; they wait while the window is hidden.
    void AddNotices(const std::vector<std::string>& notices);
    // Paints the window when the bar has moved on to another notice, or cleared.
    void UpdateNotices();
    // The display's pixel under a point of the window (in window pixels), through
    // the scale and letterbox the renderer shows it with; it may lie outside the display.
    void DisplayPoint(int windowX, int windowY, int& x, int& y) const;
    // The whole number the display is scaled by in the window, as last painted.
    int Scale() const { return shownScale_; }
    // As last painted outside full screen: the scale to open the next run at.
    int WindowedScale() const { return windowedScale_; }
    bool IsFullScreen() const;
    bool ShowsAFrame() const { return !shown_.empty(); }
    // What a window key just did, at the window's top for a moment.
    void SetStatus(const std::string& status);
    void ShowHelp(HelpPage page);
    void HideHelp();
    bool HelpShown() const { return help_.Shown(); }

private:
    using Clock = std::chrono::steady_clock;

    int scale_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool shownOnce_ = false;
    int shownScale_ = 1, windowedScale_ = 1;
    NoticeBar notices_;
    HelpOverlay help_;
    Clock::duration refresh_{};  // one refresh of the screen the window is on
    Clock::time_point lastPaint_{};
    // The hand-over, under frameLock_: the game thread compares the display
    // with the last frame handed over (pending_ while fresh_, else shown_) and
    // copies a new one into pending_; the main thread takes it by swapping the
    // two, and reads shown_ outside the lock, as only it changes shown_.
    mutable std::mutex frameLock_;
    std::vector<uint16_t> pending_, shown_;
    bool fresh_ = false;
    uint32_t wakeEvent_ = 0;  // an SDL event type of our own; 0 for none
};
