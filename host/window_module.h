// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's half of the program, a module of its own (moxtrel-window.so)
// that only a run in a window loads: SDL, SDL_mixer, libxmp and X11 come
// with it, and a headless run never pays for them. The module calls back
// into the program for everything else.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/key_map.h"

using Screenshot = std::function<void(const std::vector<uint16_t>& pixels, int width, int height, int scale)>;

struct WindowModule {
    // False, with SDL quiet, when there is no display to open a window on.
    bool (*displayAvailable)();
    // False when another copy of this user already runs, to which the start hands over.
    bool (*claimSingleCopy)();
    // Installs the desktop back end with the keys of the keys.conf at keyConfig
    // (each problem in it a notice), recording to recordPath when it is set.
    void (*useDesktop)(const std::string& recordPath, const std::string& keyConfig, const Screenshot& screenshot);
    // Writes the recorded key script; false if it cannot.
    bool (*finishRecording)();
    std::vector<KeyHelp> (*keyHelp)();
};

// The module's one entry point, found by name.
extern "C" const WindowModule* MoxtrelWindowModule();
constexpr char kWindowModuleEntry[] = "MoxtrelWindowModule";
