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

#include "platform/desktop/desktop.h"
#include "platform/desktop/key_map.h"

// What a run in a window needs of the program.
struct WindowRun {
    std::string recordPath;    // when set, a key script of the session is written there
    std::string configFolder;  // keys.conf and settings.conf; empty for none
    std::function<void(const std::vector<uint16_t>& pixels, int width, int height, int scale)> screenshot;
    std::function<HelpPage()> help;
    std::function<int()> runGame;  // the game's exit status
};

struct WindowModule {
    // False, with SDL quiet, when there is no display to open a window on.
    bool (*displayAvailable)();
    // False when another copy of this user already runs, to which the start hands over.
    bool (*claimSingleCopy)();
    // Runs the game in a window with the player's keys and settings, and keeps
    // the settings for the next run: the game's exit status, with recorded
    // false when the session's key script could not be written.
    int (*runWindow)(const WindowRun& run, bool& recorded);
    std::vector<KeyHelp> (*keyHelp)();
};

// The module's one entry point, found by name.
extern "C" const WindowModule* MoxtrelWindowModule();
constexpr char kWindowModuleEntry[] = "MoxtrelWindowModule";
