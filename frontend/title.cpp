// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/title.h"

#include "audio/sound.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "core/keys.h"
#include "frontend/menu.h"
#include "frontend/open_editor.h"
#include "frontend/pack_select.h"
#include "gfx/frame.h"
#include "gfx/text.h"

namespace {
// The keys that hold the title's latch; a frame with none of them down releases it.
constexpr int kLatchKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_RETURN, '6', '4', '8', '2', VK_F2, VK_F1, '3', '9'};

struct MainMenuItem {
    const char* text;
    int32_t x, y;
};
// The x values centre each word for 8 pixel characters on a 176 pixel screen: "Editor" is 48 wide,
// so 64. The y values match the bar, whose top is 20 * 1 + 80 = 100 at cursor 1.
constexpr MainMenuItem kItems[] = {{"Play", 72, 100}, {"Editor", 64, 120}, {"Options", 60, 140},
                                   {"Credits", 60, 160}, {"Quit", 72, 180}};
constexpr int32_t kMenuItems = sizeof(kItems) / sizeof(kItems[0]);  // cursor values 1 to 5
}  // namespace

void TitleFrame() {
    // Makes the credits begin at their first line whenever they are opened from here.
    Game.CreditsScroll = 0;
    // MusicPlaying keeps the song from being started again on every frame.
    if (Game.MusicPlaying == 0 && Game.MusicOn == 1) {
        PlayMusic(Game.TitleSong);
        Game.MusicPlaying = 1;
    }
    ClearFrame();
    bool anyDown = false;
    for (int key : kLatchKeys) anyDown = anyDown || KeyDown(key);
    if (!anyDown) Game.KeyLatch = 0;
    // The chooser is tested first, so choosing "Play" in the main menu opens it in the next frame.
    if (Game.TitlePage == 2) PackSelectFrame();
    if (Game.TitlePage == 1) MainMenuFrame();
    PresentFrame();
}

void MainMenuFrame() {
    DrawLogo(Game.TitleLogo);
    // Set on each frame of this page, so lives left from an earlier game do not carry past it.
    Game.Lives = 2;
    MenuBar(kMenuRowHeight * Game.MenuCursor + 80);
    for (const auto& item : kItems)
        PrintText(Game.FontPicture, item.x, item.y, kFontCellWidth, kFontCellHeight, item.text);
    MoveMenuCursor(1, kMenuItems);
    if (ChooseKeyDown() && Game.KeyLatch == 0) {
        Game.KeyLatch = 1;
        switch (Game.MenuCursor) {
            case 1: Game.TitlePage = 2; break;
            case 2: OpenEditor(); break;
            case 3:
                Game.GameMode = ModeOptions;
                // An ordinary latch of 1 would be counted down to 0 before the options first act,
                // and the same press would change a setting.
                Game.KeyLatch = kLatchUntilRelease;
                break;
            case 4: Game.GameMode = ModeCredits; break;
            case 5: Game.QuitRequested = 1; break;
            default: break;
        }
    }
}
