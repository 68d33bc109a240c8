// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every menu shares: the green bar, filled rectangles, and the list-menu frame.
#pragma once
#include <cstdint>

#include "gfx/picture.h"

// Menu items stand 20 pixels apart; the bar's top follows the cursor by that step.
constexpr int32_t kMenuRowHeight = 20;
// A latch that holds until Soft 1 and Action are both up: the press that
// opened a menu does not act in it. The count-down leaves it alone.
constexpr int32_t kLatchUntilRelease = -1;

// Fills columns left to right - 1 and rows top to bottom - 1 with a 0x00BBGGRR colour.
void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);
// The highlight bar, 162 by 16, with its top edge at top.
void MenuBar(int32_t top);
// Prints a text centred on the screen's width.
void PrintCentred(const char* text, int32_t y);
// The title's logo panel (172 by 70) near the top, for the main menu and the pack chooser.
void DrawLogo(const Picture* logo);

// One frame of a list menu: items[0] belongs to cursor value 2, the next to 3,
// and so on; act checks the menu's own action keys.
void ListMenuFrame(const char* const* items, int32_t lastCursor, void (*act)());
// Up and Down move the cursor within first to last while the latch is free,
// and latch it for a few frames.
void MoveMenuCursor(int32_t firstCursor, int32_t lastCursor);
// Soft 1 or Action, the keys that choose a list-menu item.
bool ChooseKeyDown();
// "Main Menu": back to the title, with the key latched.
void ReturnToTitle();
