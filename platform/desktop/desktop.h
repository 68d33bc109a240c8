// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop back end: a real window with SDL2.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/help_overlay.h"
#include "platform/desktop/key_map.h"

// What the window keeps from one run to the next.
struct WindowSettings {
    static constexpr int kFullVolume = 100;
    int scale = 3;  // window pixels per display pixel
    bool fullScreen = false;
    int volume = kFullVolume;  // percent, over songs and effects alike
    bool muted = false;
};

struct DesktopConfig {
    WindowSettings settings;
    std::string recordPath;  // when set, a key script of the session is written there
    KeyMap keys;
    // The screenshot key: the display's 5-6-5 pixels (rows from the top), its
    // size, and the whole number it is scaled by in the window.
    std::function<void(const std::vector<uint16_t>& pixels, int width, int height, int scale)> screenshot;
    // The help key: the keys of the screen the game shows now.
    std::function<HelpPage()> help;
};

// False, with SDL quiet, when there is no display to open a window on.
bool DisplayAvailable();
void UseDesktopBackend(const DesktopConfig& config);
// When the run ended on a failure after its window was shown: the reason in a
// message box too, for a player who started the game from a menu and sees no
// stderr. It waits for the player to close it.
void ShowEndingFailure(const std::string& reason);
// One copy per user in a window: false when another copy of this user
// already runs, to which the start then hands over (the game finds it as its
// running window). Decided once, before anything is written.
bool ClaimSingleCopy();
// Writes the recorded key script (one line per pass with keys down, with its tick); false if it cannot.
bool FinishRecording();
// The window's settings as they are now (or were when it closed), to keep for the next run.
WindowSettings CurrentWindowSettings();
// The help for the window's keys: the key table's rows, then the game controller's line.
std::vector<KeyHelp> DesktopKeyHelp();
