// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/credits.h"

#include "core/game_state.h"
#include "core/geometry.h"
#include "core/keys.h"
#include "frontend/menu.h"
#include "gfx/frame.h"
#include "gfx/text.h"

namespace {
// 135 lines of exactly 22 characters: one screen width each.
constexpr int kLineLength = kScreenWidth / kFontCellWidth;
// Blank lines are full rows of spaces, so they pass the same width check as the text and take up
// the same height. The run of blank lines at the end lets the closing thanks climb well up the
// screen before the loop restarts.
constexpr const char* kCredits[] = {
    "    MOXTREL MOBILE    ",
    "                      ",
    " a tile platform game ",
    " with a level editor  ",
    "                      ",
    "                      ",
    " How to play :        ",
    " Use Up+Down to climb ",
    " Up also jumps        ",
    " Left and Right walks,",
    " Tap to move faster.  ",
    "                      ",
    " Collect every sphere ",
    " and the exits open.  ",
    "  Reach an open exit  ",
    " to finish the level. ",
    "                      ",
    "  * pauses the game,  ",
    "  # turns the music   ",
    "     on and off.      ",
    "                      ",
    "                      ",
    "  - In the levels -   ",
    "                      ",
    "     Spikes hurt:     ",
    " keep clear of them.  ",
    "                      ",
    "  Water holds you up  ",
    "  and lets you sink   ",
    "  slowly. Jump out!   ",
    "                      ",
    "  Collapsing floors   ",
    "  give way after one  ",
    "  or two crossings.   ",
    "                      ",
    " See-saws tip as you  ",
    "    step off them.    ",
    "                      ",
    "   Slides carry you   ",
    "    down and away.    ",
    "                      ",
    "Travelators and lifts ",
    "   move you along.    ",
    "                      ",
    "  Door switches open  ",
    " and close the doors. ",
    "                      ",
    " Floor switches turn  ",
    " floors into slides.  ",
    "                      ",
    "    ClikWalls shut    ",
    "     behind you.      ",
    "                      ",
    " Teleporters beam you ",
    "  to the next one of  ",
    "   the same colour.   ",
    "                      ",
    "Push rocks by walking ",
    "      into them.      ",
    "                      ",
    "   Bats fly about:    ",
    "   do not let them    ",
    "      catch you.      ",
    "                      ",
    "                      ",
    "    - The editor -    ",
    "                      ",
    "   Arrows move the    ",
    " cursor, Soft 1 puts  ",
    "a tile, Soft 2 clears ",
    "   it. * and # pick   ",
    "tiles, digits jump to ",
    " favourites, 0 picks  ",
    "  up the tile below.  ",
    " Volume Down marks a  ",
    "    block to fill.    ",
    "  5 opens the menu:   ",
    "  save, load, clear,  ",
    "   or save in full    ",
    "   with a name and    ",
    "      a rating.       ",
    "                      ",
    "                      ",
    "     - Made by -      ",
    "                      ",
    "   The Moxtrel team   ",
    "                      ",
    "    Design, code,     ",
    "   pictures, sounds   ",
    "   and levels made    ",
    "    from scratch.     ",
    "                      ",
    "   Music written as   ",
    "  scores and played   ",
    "   through libxmp.    ",
    "                      ",
    " Sound by SDL2_mixer, ",
    "   windows by SDL2.   ",
    "                      ",
    " Thanks for playing!  ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
};
// Counted from the array, so the drawing loop and the restart point in CreditsFrame both follow
// when lines are added or removed.
constexpr int kLines = sizeof(kCredits) / sizeof(kCredits[0]);
// Adding or removing a line stops the build until this number is changed to match.
static_assert(kLines == 135);

// Runs at compile time and measures each line up to its terminating zero, since the array holds
// plain pointers that carry no length.
constexpr bool AllScreenWide() {
    for (const char* line : kCredits) {
        int length = 0;
        while (line[length]) length++;
        // A line of 21 or 23 characters fails here: lines are printed from x 0 with their centring
        // typed in as spaces, so a wrong length would shift the text or run it past the right
        // edge.
        if (length != kLineLength) return false;
    }
    return true;
}
static_assert(AllScreenWide());

// At scroll 0 the first line stands near the bottom edge; the loop restarts
// at scroll 200, so each pass after the first begins with an empty screen.
constexpr int32_t kFirstLineY = 200;
// Puts the first line at y 200 + 200 = 400. It is drawn once y is below 240, so it rises 161
// pixels out of sight before it shows.
constexpr int32_t kRestartScroll = 200;
}  // namespace

// Moves the scroll first and then draws from it, so the picture shows the new position. The scroll
// value lives in Game between calls, and the title screen sets it to 0, which makes the credits
// start from the top when they are opened from there.
void CreditsFrame() {
    Game.CreditsFrameDivider += 1;
    // Slows the scroll to one pixel every two frames: the divider goes from 0 to 1 and nothing
    // moves, then to 2, which moves the text and sets it back to 0.
    if (Game.CreditsFrameDivider > 1) {
        Game.CreditsScroll -= 1;
        Game.CreditsFrameDivider = 0;
    }
    ClearFrame();
    for (int i = 0; i < kLines; i++) {
        // The scroll falls as time passes, so lines move up; line i stands i cell heights below
        // the first.
        int32_t y = Game.CreditsScroll + kFirstLineY + kFontCellHeight * i;
        // Keeps lines that are partly on the screen: one just above the top edge is still printed
        // while its lowest pixel row shows, and one at y 239 while its first row does. Lines
        // wholly outside are skipped.
        if (y > -kFontCellHeight && y < 240)
            PrintText(Game.FontPicture, 0, y, kFontCellWidth, kFontCellHeight, kCredits[i]);
    }
    // True once the last line has left the top and one more cell height has passed. With a cell
    // height of 13, for example, that is 200 + 13 * 135 + 13 = 1968, so the scroll restarts at
    // -1969.
    if (Game.CreditsScroll + kFirstLineY + kFontCellHeight * kLines + kFontCellHeight < 0)
        Game.CreditsScroll = kRestartScroll;
    // Tested after drawing, so the credits picture is still presented in this frame and the title
    // takes over with the new mode.
    if (KeyDown(VK_ESCAPE)) ReturnToTitle();
    PresentFrame();
}
