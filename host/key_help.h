// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What each key does, screen by screen, in a player's words, beside the
// phone's key names and the keyboard's: one list for `moxtrel --help`, the
// README, the manual page and the window's help overlay.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct KeyUse {
    const char* keys;  // the phone key's name, with the keyboard's keys in brackets
    const char* use;
};

struct ScreenKeys {
    const char* screen;
    std::vector<KeyUse> uses;
};

// Every screen's keys, then the keys that work everywhere.
const std::vector<ScreenKeys>& KeyUses();
// The entry for the screen the game shows: its game mode and title page.
const ScreenKeys& KeysOfScreen(int32_t gameMode, int32_t titlePage);
// The lines of one entry as the overlay and --help show them: "  KEYS  USE", aligned.
std::vector<std::string> KeyUseLines(const ScreenKeys& screen);
