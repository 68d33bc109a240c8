// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The web back end. The main thread's message loop runs on the page's own
// thread; when it has nothing to do it runs the game thread's next pass (a
// fiber) once that pass is due, and otherwise gives the browser its turn.
#include "platform/web/web.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "platform/api/backend.h"
#include "platform/api/crt.h"
#include "platform/api/pass.h"
#include "platform/api/sound_library.h"
#include "platform/api/winuser.h"
#include "platform/desktop/controller.h"
#include "platform/desktop/input.h"
#include "platform/desktop/key_downs.h"
#include "platform/desktop/mixer_sound.h"
#include "platform/services/notice.h"
#include "platform/web/clock.h"
#include "platform/web/fibers.h"
#include "platform/web/page.h"
#include "platform/web/screen.h"
#include "platform/web/storage.h"

namespace {
// The browser gets its turn at least this often, however busy the game is.
constexpr double kLongestTurnMilliseconds = 16;

class WebBackend : public Backend {
public:
    explicit WebBackend(const WebConfig& config)
        : config_(config),
          clock_(config.scripted),
          input_(
              config.keys, [this](int key, bool down) { PlayerKey(key, down); },
              [](int key) { page::WindowKey(key); }) {
        ce::WhenFilesChanged(storage::Changed);
    }

    DWORD Tick() override { return clock_.Now(); }

    void Sleep(DWORD milliseconds) override {
        if (!fibers::OnGameThread()) {
            clock_.Slept(milliseconds);
            return;
        }
        bool passEnds = milliseconds == kPassLength;
        if (passEnds) {
            if (config_.passEnded) config_.passEnded(pass_, Tick(), PassKeys(), TakeNotices(), sounds_, songs_);
            sounds_.clear();
            songs_.clear();
            keyDowns_.PassEnded(main_);
        }
        clock_.Sleep(milliseconds);
        fibers::YieldToMain();
        if (passEnds) BeginPass(++pass_);
    }

    void WaitForMessages() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
        input_.Settle();
        if (storage::TakeChanged()) page::StoreFiles();
        bool browserCanWait = emscripten_get_now() - turnStarted_ < kLongestTurnMilliseconds;
        if (fibers::GameThreadRunning() && clock_.Due() && browserCanWait) {
            fibers::RunGameThread();
            return;
        }
        emscripten_sleep(fibers::GameThreadRunning() ? clock_.WaitMilliseconds() : kPassLength);
        turnStarted_ = emscripten_get_now();
    }

    void GameThreadStarting() override { BeginPass(0); }

    void GameThreadEnding() override { clock_.Resume(); }

    void WindowCreated(HWND window) override {
        if (main_) return;
        main_ = window;
        StartControllers();
        if (!screen_.Open()) PostNotice(std::string("no screen on the page: ") + SDL_GetError());
    }

    void WindowDestroyed(HWND window) override {
        if (window == main_) page::Ended();
    }

    // Drawn at once: the game thread runs only while the page waits for it.
    void FramePresented() override { screen_.Show(); }

    void SoundPlayed(const std::string& name) override { sounds_.push_back(name); }
    void SongChanged(const std::string& change) override { songs_.push_back(change); }

    // The browser's own sound, through SDL2_mixer as on the desktop.
    SoundModules Sound() override { return {&MixerSound(), &SilentSound()}; }

    // The page's keypad: a phone key pressed or let go.
    void KeypadKey(int key, bool down) { PlayerKey(key, down); }

private:
    void PlayerKey(int key, bool down) {
        if (!config_.scripted) PhoneKey(key, down);
    }

    // A key that goes down counts for the next pass even when it is up again before that pass begins.
    void PhoneKey(int key, bool down) {
        if (key < 0 || key >= KeyStates::kCount) return;
        live_.Set(key, down);
        if (!down) return;
        pressed_.Set(key, true);
        keyDowns_.WentDown(key);
    }

    // Game thread, before a pass: the keys the whole pass sees.
    void BeginPass(int pass) {
        if (config_.scripted) {
            std::vector<int> keys = config_.script.KeysAt(pass);
            for (int key = 0; key < KeyStates::kCount; key++) {
                bool down = std::find(keys.begin(), keys.end(), key) != keys.end();
                if (down != live_.IsDown(key)) PhoneKey(key, down);
            }
        }
        for (int key = 0; key < KeyStates::kCount; key++) Keys().Set(key, live_.IsDown(key) || pressed_.IsDown(key));
        pressed_.ReleaseAll();
    }

    std::vector<int> PassKeys() {
        std::vector<int> keys;
        for (int key = 0; key < KeyStates::kCount; key++)
            if (Keys().IsDown(key)) keys.push_back(key);
        return keys;
    }

    // Out of sight, the game waits and its sound pauses; back in sight it goes on.
    void Handle(const SDL_Event& event) {
        if (input_.Handle(event) || event.type != SDL_WINDOWEVENT || config_.scripted) return;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_HIDDEN:
                if (clock_.Suspend()) sound_library::Pause(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_SHOWN:
                if (clock_.Resume()) sound_library::Pause(false);
                break;
            default:
                break;
        }
    }

    WebConfig config_;
    WebClock clock_;
    DesktopInput input_;
    KeyDownMessages keyDowns_;
    WebScreen screen_;
    HWND main_ = nullptr;
    int pass_ = 0;
    KeyStates live_, pressed_;  // as the player holds them, and those that went down since the last pass began
    std::vector<std::string> sounds_, songs_;
    double turnStarted_ = 0;
};

WebBackend* web = nullptr;
}  // namespace

void UseWebBackend(const WebConfig& config) {
    static WebBackend backend(config);
    web = &backend;
    InstallBackend(backend);
}

extern "C" {
// The page's keypad, by key script names ("Up", "Soft1", "Star").
EMSCRIPTEN_KEEPALIVE int moxtrel_key_code(const char* name) { return name ? KeyFromName(name) : -1; }

EMSCRIPTEN_KEEPALIVE void moxtrel_keypad(int key, int down) {
    if (web) web->KeypadKey(key, down != 0);
}
}
