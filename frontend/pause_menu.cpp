// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/pause_menu.h"

#include "core/game_modes.h"
#include "core/game_state.h"
#include "frontend/menu.h"

namespace {
constexpr const char* kItems[] = {"Continue", "Lose a Life", "Main Menu"};

void Act() {
    if (!ChooseKeyDown()) return;
    switch (Game.MenuCursor) {
        case 2: Game.GameMode = ModePlay; break;
        case 3: Game.GameMode = ModeLifeLost; break;
        case 4: ReturnToTitle(); break;
        default: break;
    }
}
}  // namespace

// The 4 is the cursor value of the last item, as the first is 2. A new item needs a text in
// kItems, a case in Act and a higher value here.
void PauseMenuFrame() { ListMenuFrame(kItems, 4, Act); }
