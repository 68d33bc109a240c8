// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless back end: no window, a virtual clock and scripted keys.
#pragma once
#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include "platform/api/wintypes.h"
#include "platform/services/key_script.h"
#include "platform/services/key_states.h"

struct HeadlessConfig {
    KeyScript keys;
    int passes = -1;  // end the program as a Record key at this pass would; -1: never
    // Called when a pass's Sleep(kPassLength) begins, with the pass, the clock and its keys.
    std::function<void(int pass, DWORD tick, const std::vector<int>& keys)> passEnded;
};

void UseHeadlessBackend(const HeadlessConfig& config);
// Holds exactly these keys down from now on, without messages: for routines
// driven directly, outside a run of the mode loop.
void HoldKeys(const std::vector<int>& keys);
// Puts one key down, or lets it up, from now on, as HoldKeys does for a whole set:
// for a tool that plays pass after pass and changes only the keys that differ.
void HoldKey(int virtualKey, bool down);

// The keys the game asked about since the last call (see KeyStates::TakeAsked).
std::bitset<KeyStates::kCount> TakeKeysAsked();

// Sets the virtual clock: for tools that run the play code from saved states.
void SetVirtualClock(DWORD tick);

// What the sound library did in the pass so far: sample file names, and
// songs as "+Name.xm" started and "-Name.xm" stopped. Taking them clears them.
void TakeSoundEvents(std::vector<std::string>& sounds, std::vector<std::string>& songs);
