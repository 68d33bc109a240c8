// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of operations behind the phone's services: one per back end
// (a desktop window, or a headless run on a virtual clock).
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include "platform/api/sound_module.h"
#include "platform/api/wintypes.h"
#include "platform/services/key_states.h"

class Backend {
public:
    virtual ~Backend() = default;
    virtual DWORD Tick() = 0;
    virtual void Sleep(DWORD milliseconds) = 0;
    // Main thread, message queue empty: wait for something to happen.
    virtual void WaitForMessages() = 0;
    virtual void GameThreadStarting() {}
    // Main thread: about to wait for the game thread to end; it must not be held.
    virtual void GameThreadEnding() {}
    virtual void WindowCreated(HWND) {}
    virtual void WindowShown(HWND) {}
    virtual void WindowMoved(HWND, int /*width*/, int /*height*/) {}
    virtual void WindowDestroyed(HWND) {}
    virtual void RaiseWindow(HWND) {}
    // Game thread, after GXEndDraw: a new frame is in the display memory (display::Snapshot).
    virtual void FramePresented() {}
    // The sound modules this back end may play through, best first.
    virtual SoundModules Sound() { return {&SilentSound()}; }
    // The sound library played a sample: its file name.
    virtual void SoundPlayed(const std::string&) {}
    // The sound library started a song ("+Song.xm") or stopped one ("-Song.xm").
    virtual void SongChanged(const std::string&) {}
    // Looks for a copy of the program running elsewhere.
    virtual HWND FindRunningCopy(LPCWSTR className, LPCWSTR title) { (void)className; (void)title; return nullptr; }

    // The clipboard's text; a back end with a system clipboard hands it over on its own thread.
    virtual void PutClipboard(const std::string& text) {
        std::lock_guard<std::mutex> guard(clipboardLock_);
        clipboard_ = text;
    }
    virtual std::string Clipboard() {
        std::lock_guard<std::mutex> guard(clipboardLock_);
        return clipboard_;
    }

    // The editor's check, in the background where the back end can run it.
    virtual void ProveLevel(const std::string&) {}

    // The phone's keys, as the back end sets them.
    KeyStates& Keys() { return keys_; }

private:
    KeyStates keys_;
    std::mutex clipboardLock_;
    std::string clipboard_;
};

void InstallBackend(Backend& backend);
// The back end installed last, or null before any. Every platform call asks for
// it, a few dozen times a pass, so the question is answered inline.
extern std::atomic<Backend*> installedBackend;
inline Backend* InstalledBackend() { return installedBackend.load(std::memory_order_acquire); }
