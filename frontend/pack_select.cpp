// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/pack_select.h"

#include <algorithm>
#include <cstdio>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "core/keys.h"
#include "frontend/menu.h"
#include "frontend/open_editor.h"
#include "gfx/blit.h"
#include "gfx/pack_logo.h"
#include "gfx/text.h"
#include "platform/api/winbase.h"
#include "store/debug_log.h"
#include "store/level_index.h"
#include "store/progress.h"

namespace {
// A latched key: acts once per press, while the title's latch is free.
bool Pressed(int key, int other) {
    // Passing 0 as other means there is no second key. The first press accepted sets the latch, so
    // later calls in the same frame return false, and TitleFrame frees it when its keys are up.
    if (Game.KeyLatch != 0 || !(KeyDown(key) || (other && KeyDown(other)))) return false;
    Game.KeyLatch = 1;
    return true;
}
}  // namespace

void PackSelectFrame() {
    // The editor's level number can remain from the editor or from F7 below; the chooser goes back
    // to level 1.
    if (Game.LevelNumber == EditorLevelNumber) Game.LevelNumber = 1;
    DrawLogo(Game.PackLogo);
    Blit(Game.BackBuffer, 1, 140, 176, 36, Game.StartLevelBanner, Game.TransparentColour, 0, 0);
    char number[12];
    std::snprintf(number, sizeof(number), "%d", Game.LevelNumber);

    // A new pack is looked up and its logo and progress read once, when it differs from the one
    // shown, not on every frame. ShownLevel is set to match LevelNumber, so the check below does
    // not look up level 1 a second time.
    if (Game.CurrentPack != Game.ShownPack) {
        Game.ShownPack = Game.CurrentPack;
        Game.ShownLevel = 1;
        Game.LevelNumber = 1;
        LookUpLevel(Game.CurrentPack, 1);
        Sleep(3);
        LoadPackLogo();
        ReadProgress();
    }
    if (Game.LevelNumber != Game.ShownLevel) {
        LookUpLevel(Game.CurrentPack, Game.LevelNumber);
        Game.ShownLevel = Game.LevelNumber;
    }

    PrintText(Game.FontPicture, 48, 100, kFontCellWidth, kFontCellHeight, "Level Pack");
    // A name's line end counts as a character in the centring.
    PrintCentred(Game.PackName, 120);
    PrintCentred(number, 180);
    PrintCentred(Game.LevelName, 200);

    // The keys are read after the texts are printed, so a new pack or level is looked up and shown
    // in the next frame.
    if (Pressed(VK_UP, '2')) Game.CurrentPack -= 1;
    if (Pressed(VK_DOWN, '8')) Game.CurrentPack += 1;
    if (Pressed(VK_LEFT, '4')) Game.LevelNumber -= 1;
    if (Pressed(VK_RIGHT, '6')) Game.LevelNumber += 1;
    if (Pressed('3', 0)) Game.LevelNumber -= 10;
    if (Pressed('9', 0)) Game.LevelNumber += 10;
    if (KeyDown(VK_F8)) OpenEditor();
    if (KeyDown(VK_ESCAPE)) Game.TitlePage = 1;

    // The smaller of the two limits how far the chooser goes. With Levtop 5 and levpaktot 20,
    // Right from level 5 wraps to 1 and Left from level 1 wraps to 5; a jump of ten from 3 gives
    // 13, which also becomes 1.
    int32_t highest = std::min(Game.Levtop, Game.levpaktot);
    LogValue("Levtop", Game.Levtop);
    LogValue("highest", highest);
    LogValue("levpaktot", Game.levpaktot);

    if (Game.LevelNumber < 1) Game.LevelNumber = highest;
    if (Game.LevelNumber > highest) Game.LevelNumber = 1;
    if (Game.CurrentPack < 1) Game.CurrentPack = Game.PackCount;
    if (Game.CurrentPack > Game.PackCount) Game.CurrentPack = 1;

    // A pack without levels (a fresh MyLevels) has nothing to start.
    bool startable = Game.levpaktot >= 1;
    // The latch must be free, so the press that chose "Play" in the main menu does not start a
    // level as well.
    if (startable && Game.KeyLatch == 0 && (KeyDown(VK_RETURN) || KeyDown(VK_F1) || KeyDown(VK_F2)))
        Game.GameMode = ModeLoadLevel;
    if (KeyDown(VK_F7)) {
        Game.GameMode = ModeLoadLevel;
        // Set after the range checks above, so they cannot replace it before the load.
        Game.LevelNumber = EditorLevelNumber;
    }
    if (KeyDown('1')) Game.GameMode = ModeCredits;
}
