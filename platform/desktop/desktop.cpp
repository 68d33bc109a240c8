// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop back end: the window, the keyboard and controller, the clock,
// the session recording and the single-instance wiring, each in its own file,
// meet here.
#include "platform/desktop/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/api/backend.h"
#include "platform/api/display.h"
#include "platform/api/gx.h"
#include "platform/api/messages.h"
#include "platform/api/pass.h"
#include "platform/api/sound_library.h"
#include "platform/api/winuser.h"
#include "platform/desktop/background_check.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/controller.h"
#include "platform/desktop/desk_messages.h"
#include "platform/desktop/input.h"
#include "platform/desktop/instance.h"
#include "platform/desktop/key_downs.h"
#include "platform/desktop/key_map.h"
#include "platform/desktop/mixer_sound.h"
#include "platform/desktop/recording.h"
#include "platform/desktop/window.h"
#include "platform/services/notice.h"

namespace {
// A step of the volume keys, in percent.
constexpr int kVolumeStep = 10;
// A display server starting, or busy with another client's start, can turn a
// connection away for a moment: a start tries again for a second before it says
// there is no display.
constexpr int kDisplayTries = 10;
constexpr Uint32 kDisplayRetryMs = 100;

class DesktopBackend : public Backend {
public:
    explicit DesktopBackend(const DesktopConfig& config)
        : window_(config.settings.scale),
          settings_(config.settings),
          recording_(config.recordPath),
          clock_(recording_.Active()),
          input_(
              config.keys, [this](int key, bool down) { PhoneKey(key, down); },
              [this](int key) { WindowKey(key); }),
          desk_(
              [this](UINT message, WPARAM wParam, LPARAM lParam) { DeskMessage(message, wParam, lParam); },
              [this] { ImportClipboard(); },
              [this](int windowX, int windowY, int& x, int& y) { window_.DisplayPoint(windowX, windowY, x, y); }),
          screenshot_(config.screenshot),
          help_(config.help) {
        ApplyVolume();
    }

    void GameThreadStarting() override {
        gameThread_ = std::this_thread::get_id();
        TakePassKeys();
    }

    bool WriteRecording() const { return recording_.Write(); }

    DWORD Tick() override { return clock_.Now(); }

    void Sleep(DWORD milliseconds) override {
        // A pass of the mode loop ends at its sleep: note the keys it saw, hand
        // the window the key-downs it has seen, then take the next pass's keys.
        bool passEnds = milliseconds == kPassLength && std::this_thread::get_id() == gameThread_;
        if (passEnds && recording_.Active()) recording_.PassEnded(Keys(), Tick());
        if (passEnds) keyDowns_.PassEnded(main_);
        clock_.Sleep(milliseconds, passEnds);
        if (passEnds) TakePassKeys();
    }

    void WaitForMessages() override {
        SDL_Event event;
        // A new frame wakes the wait; a frame due at the next refresh shortens it.
        if (SDL_WaitEventTimeout(&event, window_.WaitMilliseconds(static_cast<int>(kPassLength)))) {
            Handle(event);
            while (SDL_PollEvent(&event)) Handle(event);
        }
        input_.Settle();
        if (exportClipboard_.exchange(false)) SDL_SetClipboardText(Backend::Clipboard().c_str());
        if (instance_.TakeRaiseRequest()) window_.Raise();
        if (fullScreenWaits_ && window_.ShowsAFrame()) {
            fullScreenWaits_ = false;
            window_.ToggleFullScreen();
        }
        window_.AddNotices(TakeNotices());
        window_.UpdateNotices();
        window_.ShowLatestFrame();
    }

    void GameThreadEnding() override {
        ending_ = true;
        Resume();
    }

    void WindowCreated(HWND window) override {
        if (window_.IsOpen()) return;
        main_ = window;
        if (!window_.Open(window->icon)) return;
        WhenNoticePosted([this] { window_.Wake(); });
        instance_.Listen();
    }

    // A desktop with no sound device plays into the silent output.
    SoundModules Sound() override { return {&MixerSound(), &SilentSound()}; }

    void WindowShown(HWND) override {
        shown_ = true;
        window_.Show();
        // Once the game has set the window up and drawn in it.
        fullScreenWaits_ = settings_.fullScreen;
    }

    void WindowMoved(HWND, int width, int height) override { window_.Resize(width, height); }

    void WindowDestroyed(HWND window) override {
        if (window != main_ || !window_.IsOpen()) return;
        instance_.StopListening();
        WhenNoticePosted(nullptr);
        settings_ = Settings();
        window_.Close();
    }

    void RaiseWindow(HWND window) override { instance_.Raise(window); }

    // Game thread: hand the frame over; the main thread shows it.
    void FramePresented() override { window_.FrameReady(); }

    HWND FindRunningCopy(LPCWSTR className, LPCWSTR title) override {
        return instance_.FindRunningCopy(className, title);
    }

    void ProveLevel(const std::string& levelText) override { check_.Start(levelText); }

    // Game thread: the text goes to the system's clipboard on the main thread, at its next wake.
    void PutClipboard(const std::string& text) override {
        Backend::PutClipboard(text);
        exportClipboard_ = true;
    }

private:
    // Main thread: a phone key went down or up. A key that goes down counts
    // for the next pass even when it is up again before that pass begins.
    void PhoneKey(int key, bool down) {
        // Any key puts the help away, and does nothing else.
        if (down && window_.HelpShown()) {
            ToggleHelp();
            return;
        }
        {
            std::lock_guard<std::mutex> guard(keyLock_);
            live_.Set(key, down);
            if (down) pressed_.Set(key, true);
        }
        if (down) keyDowns_.WentDown(key);
    }

    // Main thread: the mouse, a command or a typed character, held for the next pass.
    void DeskMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        std::lock_guard<std::mutex> guard(keyLock_);
        desks_.push_back({main_, message, wParam, lParam});
    }

    // Game thread, before a pass: the keys the whole pass sees, and records.
    // The desktop's own messages reach the window procedure here, on the game
    // thread, so that the pass takes them as a replay of the recording does.
    void TakePassKeys() {
        std::vector<MSG> desks;
        {
            std::lock_guard<std::mutex> guard(keyLock_);
            for (int key = 0; key < KeyStates::kCount; key++)
                Keys().Set(key, live_.IsDown(key) || pressed_.IsDown(key));
            pressed_.ReleaseAll();
            desks.swap(desks_);
        }
        for (const MSG& message : desks) {
            if (recording_.Active()) recording_.Message(message.message, message.wParam, message.lParam);
            if (message.hwnd) DispatchMessageW(&message);
        }
    }

    // Main thread, before a paste: the system's clipboard as the game will read it.
    void ImportClipboard() {
        char* text = SDL_GetClipboardText();
        Backend::PutClipboard(text ? text : "");
        SDL_free(text);
    }

    void WindowKey(int key) {
        if (window_.HelpShown() && key != kHelpKey) ToggleHelp();
        switch (key) {
            case kFullScreenKey: window_.ToggleFullScreen(); break;
            case kScreenshotKey: TakeScreenshot(); break;
            case kHelpKey: ToggleHelp(); break;
            case kQuieterKey: ChangeVolume(-kVolumeStep); break;
            case kLouderKey: ChangeVolume(kVolumeStep); break;
            case kMuteKey:
                settings_.muted = !settings_.muted;
                ApplyVolume();
                break;
            default: break;
        }
    }

    // While the keys are shown the game waits, as without the focus.
    void ToggleHelp() {
        if (window_.HelpShown()) window_.HideHelp();
        else if (help_) window_.ShowHelp(help_());
        FollowTheWindow();
    }

    void ChangeVolume(int change) {
        settings_.volume = std::clamp(settings_.volume + change, 0, WindowSettings::kFullVolume);
        settings_.muted = false;
        ApplyVolume();
    }

    void ApplyVolume() {
        SetMasterVolume(settings_.muted ? 0 : settings_.volume);
        if (!window_.IsOpen()) return;
        window_.SetStatus(settings_.muted ? "Sound off" : "Volume " + std::to_string(settings_.volume) + "%");
    }

public:
    bool WasShown() const { return shown_; }

    WindowSettings Settings() const {
        if (!window_.IsOpen()) return settings_;
        WindowSettings now = settings_;
        now.scale = window_.WindowedScale();
        now.fullScreen = window_.IsFullScreen();
        return now;
    }

private:

    void TakeScreenshot() {
        if (!screenshot_) return;
        GXDisplayProperties p = GXGetDisplayProperties();
        screenshot_(display::Snapshot(), static_cast<int>(p.cxWidth), static_cast<int>(p.cyHeight), window_.Scale());
    }

    // Minimised, hidden, or on screen without the keyboard focus: the game
    // waits, and so does its sound, until the window is back with the focus.
    void Suspend() {
        if (ending_) return;
        clock_.Suspend();
        sound_library::Pause(true);
    }

    void Resume() {
        if (clock_.Resume()) sound_library::Pause(false);
    }

    void FollowTheWindow() {
        if (minimised_ || !focused_ || window_.HelpShown()) Suspend();
        else Resume();
    }

    // Closed: the game ends in order, as on the phone when another
    // application came to the front.
    void End() {
        if (ending_) return;
        ending_ = true;
        Resume();
        PostMessageW(main_, WM_KILLFOCUS, 0, 0);
    }

    void Handle(const SDL_Event& event) {
        if (desk_.Handle(event)) return;
        if (input_.Handle(event)) return;
        if (event.type == SDL_QUIT) End();
        if (event.type != SDL_WINDOWEVENT) return;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                FollowTheWindow();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised_ = true;
                FollowTheWindow();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                FollowTheWindow();
                window_.Paint();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                End();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
                window_.Paint();
                break;
            default:
                break;
        }
    }

    DesktopWindow window_;
    WindowSettings settings_;
    KeyDownMessages keyDowns_;
    SessionRecording recording_;
    DesktopClock clock_;
    DesktopInput input_;
    DeskMessages desk_;
    std::atomic<bool> exportClipboard_{false};
    BackgroundCheck check_;
    std::function<void(const std::vector<uint16_t>&, int, int, int)> screenshot_;
    std::function<HelpPage()> help_;
    SingleInstance instance_;
    std::thread::id gameThread_;
    HWND main_ = nullptr;
    bool ending_ = false;  // main thread only
    bool shown_ = false;   // main thread only
    bool fullScreenWaits_ = false;  // the last run ended in full screen, and this one is not there yet
    bool focused_ = true, minimised_ = false;  // as the window's last events have it; main thread only
    std::mutex keyLock_;
    std::vector<MSG> desks_;    // the mouse, commands and typed text since the last pass began
    KeyStates live_, pressed_;  // as the window's input has them, and those that went down since the last pass began
};

DesktopBackend* desktop = nullptr;
}  // namespace

bool DisplayAvailable() {
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return false;
    StartControllers();
    // Only a real desktop counts: no probing of consoles or frame buffers.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* x11 = SDL_getenv("DISPLAY");
    if (wayland && *wayland && SDL_VideoInit("wayland") == 0) return true;
    if (!x11 || !*x11) return false;
    for (int attempt = 1; SDL_VideoInit("x11") != 0; attempt++) {
        if (attempt == kDisplayTries) return false;
        SDL_Delay(kDisplayRetryMs);
    }
    return true;
}

void UseDesktopBackend(const DesktopConfig& config) {
    static DesktopBackend backend(config);
    desktop = &backend;
    InstallBackend(backend);
}

void ShowEndingFailure(const std::string& reason) {
    if (desktop && desktop->WasShown() && !reason.empty())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Moxtrel Mobile", reason.c_str(), nullptr);
}

bool FinishRecording() { return !desktop || desktop->WriteRecording(); }

WindowSettings CurrentWindowSettings() { return desktop ? desktop->Settings() : WindowSettings{}; }

bool ClaimSingleCopy() { return SingleInstance::Claim() != instance::Claim::Running; }

std::vector<KeyHelp> DesktopKeyHelp() {
    std::vector<KeyHelp> help;
    for (const KeyRow& row : KeyTable()) help.push_back(row.help);
    help.push_back(ControllerHelp());
    return help;
}
