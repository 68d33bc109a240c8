// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/menu.h"

#include <cstring>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "core/keys.h"
#include "gfx/blit.h"
#include "gfx/frame.h"
#include "gfx/text.h"

namespace {
constexpr uint32_t kBarColour = 0xFF00;  // pure green
// In ListMenuFrame, which counts the latch down, a held key moves the cursor once every seven
// frames. The title does not count it down, so there a held key moves it once.
constexpr int32_t kCursorRepeatFrames = 7;
}  // namespace

void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
    uint16_t pixel = ColourFromRGB(Game.BackBuffer, colour);
    for (int32_t y = top; y < bottom; y++)
        for (int32_t x = left; x < right; x++) PutPixel(Game.BackBuffer, x, y, pixel);
}

void MenuBar(int32_t top) { FillRect(8, top, 170, top + 16, kBarColour); }

void PrintCentred(const char* text, int32_t y) {
    int32_t length = static_cast<int32_t>(std::strlen(text));
    // A text wider than the screen gets a negative x and so loses characters at both sides evenly.
    PrintText(Game.FontPicture, (kScreenWidth - kFontCellWidth * length) / 2, y, kFontCellWidth, kFontCellHeight, text);
}

// The cursor stops at both ends and does not wrap. With Up and Down held together Up wins, because
// its move sets the latch that the second test needs free.
void MoveMenuCursor(int32_t firstCursor, int32_t lastCursor) {
    if (KeyDown(VK_UP) && Game.MenuCursor > firstCursor && Game.KeyLatch == 0) {
        Game.KeyLatch = kCursorRepeatFrames;
        Game.MenuCursor = Game.MenuCursor - 1;
    }
    if (KeyDown(VK_DOWN) && Game.MenuCursor < lastCursor && Game.KeyLatch == 0) {
        Game.KeyLatch = kCursorRepeatFrames;
        Game.MenuCursor = Game.MenuCursor + 1;
    }
}

void DrawLogo(const Picture* logo) { Blit(Game.BackBuffer, 3, 10, 172, 70, logo, Game.TransparentColour, 0, 0); }

bool ChooseKeyDown() { return KeyDown(VK_F1) || KeyDown(VK_RETURN); }

// The items array must hold lastCursor - 1 texts, as the cursor starts at 2: a last value of 4
// means three items.
void ListMenuFrame(const char* const* items, int32_t lastCursor, void (*act)()) {
    ClearFrame();
    MenuBar(kMenuRowHeight * Game.MenuCursor + 8);
    for (int32_t value = 2; value <= lastCursor; value++)
        PrintText(Game.FontPicture, 10, kMenuRowHeight * value + 10, kFontCellWidth, kFontCellHeight, items[value - 2]);
    MoveMenuCursor(2, lastCursor);
    // Counted before act runs, so a latch that act sets keeps its full value until the next frame.
    if (Game.KeyLatch > 0) Game.KeyLatch -= 1;
    act();
    PresentFrame();
}

void ReturnToTitle() {
    Game.GameMode = ModeTitle;
    Game.EditorActive = 0;
    // TitleFrame frees this latch once its keys are up, so the press that chose "Main Menu" does
    // not also choose a title item.
    Game.KeyLatch = 1;
}
