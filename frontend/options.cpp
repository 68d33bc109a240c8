// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/options.h"

#include "core/game_state.h"
#include "frontend/menu.h"

namespace {
void Act() {
    // The options act only on a press that begins here.
    if (Game.KeyLatch == kLatchUntilRelease) {
        // The frame that sees the release just frees the latch; the next press is the first that
        // can change an option.
        if (!ChooseKeyDown()) Game.KeyLatch = 0;
        return;
    }
    if (!ChooseKeyDown() || Game.KeyLatch != 0) return;
    switch (Game.MenuCursor) {
        case 2:
            // ListMenuFrame counts this down, so a key kept down changes the option again every 20
            // frames, not on each one.
            Game.KeyLatch = 20;
            Game.MusicOn = 1 - Game.MusicOn;
            break;
        case 3:
            Game.KeyLatch = 20;
            Game.Difficulty = Game.Difficulty + 1;
            // Difficulty runs 1, 2, 3 and back to 1.
            if (Game.Difficulty == 4) Game.Difficulty = 1;
            break;
        case 4: ReturnToTitle(); break;
        default: break;
    }
}

const char* DifficultyText() {
    switch (Game.Difficulty) {
        case 1: return "Difficulty : Easy";
        case 3: return "Difficulty : Hard";
        default: return "Difficulty : Normal";
    }
}
}  // namespace

void OptionsFrame() {
    // Built afresh each frame from the current settings. Act runs after the items are drawn, so a
    // change shows in the next frame.
    const char* items[] = {Game.MusicOn == 1 ? "Music : On" : "Music : Off", DifficultyText(), "Main Menu"};
    ListMenuFrame(items, 4, Act);
}
