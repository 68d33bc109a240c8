// The desktop back end: a real window with SDL2.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/key_map.h"

struct DesktopConfig {
    int scale = 3;
    std::string recordPath;  // when set, a key script of the session is written there
    KeyMap keys;
    // The screenshot key: the display's 5-6-5 pixels (rows from the top), its
    // size, and the whole number it is scaled by in the window.
    std::function<void(const std::vector<uint16_t>& pixels, int width, int height, int scale)> screenshot;
};

// False, with SDL quiet, when there is no display to open a window on.
bool DisplayAvailable();
void UseDesktopBackend(const DesktopConfig& config);
// One copy per user in a window: false when another copy of this user
// already runs, to which the start then hands over (the game finds it as its
// running window). Decided once, before anything is written.
bool ClaimSingleCopy();
// Writes the recorded key script (one line per pass with keys down, with its tick); false if it cannot.
bool FinishRecording();
// The help for the window's keys: the key table's rows, then the game controller's line.
std::vector<KeyHelp> DesktopKeyHelp();
