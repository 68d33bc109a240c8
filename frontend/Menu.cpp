/*
 * Draws and runs list menus on the shared Game state. ListMenuFrame draws the bar and items for
 * the current cursor, then handles Up and Down, counts the key latch down, and calls the menu's
 * own act before presenting. Cursor values start at 2, so a cursor moved in this frame shows in
 * the next.
 */
#include "Menu.h"

#include <cstring>

#include "core/GameModes.h"
#include "core/GameState.h"
#include "core/Keys.h"
#include "gfx/Text.h"

namespace {
constexpr uint32_t kBarColour = 0xFF00;  // pure green
}

void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
    uint16_t pixel = ColourFromRGB(Game.BackBuffer, colour);
    for (int32_t y = top; y < bottom; y++)
        for (int32_t x = left; x < right; x++) PutPixel(Game.BackBuffer, x, y, pixel);
}

void MenuBar(int32_t top) { FillRect(8, top, 170, top + 16, kBarColour); }

void PrintCentred(const char* text, int32_t y) {
    int32_t length = static_cast<int32_t>(std::strlen(text));
    // Eight pixels a character on a 176 pixel width: a four-letter text starts at (176 - 32) / 2 =
    // 72.
    PrintText(Game.FontPicture, (176 - 8 * length) / 2, y, 8, 13, text);
}

bool ChooseKeyDown() { return KeyDown(VK_F1) || KeyDown(VK_RETURN); }

void ListMenuFrame(const char* const* items, int32_t lastCursor, void (*act)()) {
    ClearFrame();
    MenuBar(20 * Game.MenuCursor + 8);
    for (int32_t value = 2; value <= lastCursor; value++)
        PrintText(Game.FontPicture, 10, 20 * value + 10, 8, 13, items[value - 2]);
    if (KeyDown(VK_UP) && Game.MenuCursor > 2 && Game.KeyLatch == 0) {
        Game.KeyLatch = 7;
        Game.MenuCursor = Game.MenuCursor - 1;
    }
    if (KeyDown(VK_DOWN) && Game.MenuCursor < lastCursor && Game.KeyLatch == 0) {
        Game.KeyLatch = 7;
        Game.MenuCursor = Game.MenuCursor + 1;
    }
    if (Game.KeyLatch > 0) Game.KeyLatch -= 1;
    act();
    PresentFrame();
}

void ReturnToTitle() {
    Game.GameMode = ModeTitle;
    Game.EditorActive = 0;
    Game.KeyLatch = 1;
}
