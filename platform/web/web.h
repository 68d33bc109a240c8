// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The web back end: the game in a page, its display on a canvas, its keys
// from the keyboard, a game controller or the page's keypad, its files in
// the browser's storage.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/api/wintypes.h"
#include "platform/desktop/key_map.h"
#include "platform/services/key_script.h"

struct WebConfig {
    KeyMap keys;
    // A scripted run, for tests: the script's keys at its passes, on a clock
    // that counts the game thread's sleeps (as a recorded session's does);
    // the player's keys are not heard.
    bool scripted = false;
    KeyScript script;
    // Called when a pass's sleep begins, with what the pass saw, said and played.
    std::function<void(int pass, DWORD tick, const std::vector<int>& keys, const std::vector<std::string>& notices,
                       const std::vector<std::string>& sounds, const std::vector<std::string>& songs)>
        passEnded;
};

void UseWebBackend(const WebConfig& config);
