// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gfx/text.h"

#include <cstring>

#include "core/game_state.h"
#include "gfx/blit.h"

void PrintText(const Picture* font, int32_t x, int32_t y, int32_t cellWidth, int32_t cellHeight, const char* text) {
    size_t length = std::strlen(text);
    for (size_t i = 0; i < length; i++) {
        auto c = static_cast<signed char>(text[i]);
        // The font is one row of cells beginning with the space, code 32. With cells 8 wide, 'A'
        // (65) is cut from x = 33 * 8 = 264.
        Blit(Game.BackBuffer, x + static_cast<int32_t>(i) * cellWidth, y, cellWidth, cellHeight, font,
             Game.TransparentColour, (c - 32) * cellWidth, 0);
    }
}
