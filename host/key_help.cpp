// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/key_help.h"

#include <algorithm>
#include <cstring>

#include "core/game_modes.h"

namespace {
// The title's second page is the pack chooser.
constexpr int32_t kPackChooserPage = 2;

// The values are positions in the list KeyUses builds, so both must keep the same order: kPlay is
// 2, and the third entry is the one for play. A screen added to one must be added at the same
// place in the other. The entry for kEverywhere must stay last, because the help page takes it
// with back().
enum Screen { kMenus, kPackChooser, kPlay, kPause, kEditor, kEditorMenu, kNamingForm, kCredits, kEverywhere };
}  // namespace

// The list is built on the first call and kept until the program ends, so references to its
// entries, such as those KeysOfScreen returns, stay good. The key texts should keep to plain
// ASCII, since KeyUseLines counts bytes to line up the columns.
const std::vector<ScreenKeys>& KeyUses() {
    static const std::vector<ScreenKeys> uses = {
        {"Title, options and other menus",
         {{"Up / Down (arrows)", "move the bar"},
          {"Action (Enter) or Soft 1 (F1)", "choose"},
          {"# (# typed, F9)", "music off or on"}}},
        {"Pack chooser",
         {{"Up / Down (arrows, 2 / 8)", "another pack"},
          {"Left / Right (arrows, 4 / 6)", "another level reached"},
          {"Action (Enter), Soft 1 or 2 (F1, F2)", "play the level"},
          {"Volume Down (F7)", "test-play the editor's working copy"},
          {"* (* typed, F8)", "open the editor"},
          {"1", "the credits"},
          {"Back (Esc)", "back to the title"}}},
        {"Play",
         {{"Left / Right (arrows, 4 / 6)", "walk"},
          {"Up (Up arrow, 2)", "jump; climb a ladder"},
          {"Down (Down arrow, 8)", "climb down"},
          {"* (* typed, F8)", "pause"}}},
        {"Pause", {{"Up / Down (arrows)", "move the bar"}, {"Action (Enter) or Soft 1 (F1)", "choose"}}},
        {"Editor",
         {{"arrows", "move the cursor"},
          {"Soft 1 (F1)", "place the tile (fills a marked block)"},
          {"Soft 2 (F2)", "empty the cell (or the marked block)"},
          {"Volume Down (F7)", "mark a block's corner at the cursor"},
          {"* / # (F8 / F9)", "next tile group / next tile in the group"},
          {"1-4, 6-9", "a favourite tile"},
          {"0", "take the tile under the cursor"},
          {"5", "open the editor menu (save, load, clear)"},
          {"(mouse)", "left paints, right erases, middle takes the tile; the wheel steps the palette"},
          {"(Ctrl+Z / Ctrl+Y)", "undo / redo (Ctrl+Shift+Z redoes too)"},
          {"(Ctrl+C / Ctrl+V)", "copy the marked block / paste at the cursor"},
          {"(F5)", "test-play the working copy, and back"},
          {"(Ctrl+K)", "check that the level can be finished"}}},
        {"Editor menu",
         {{"Up / Down (arrows)", "move the bar"},
          {"Action (Enter) or Soft 1 (F1)", "choose: Edit, Save Temp, Load Temp, Clear, Full Save, Main Menu"}}},
        {"Naming a level",
         {{"2-9", "letters, phone style: press again for the next letter"},
          {"# (# typed, F9)", "a space"},
          {"Back (Esc)", "delete the last letter"},
          {"Up / Down (arrows)", "the field above / below"},
          {"Left / Right (arrows) or 0-5", "set a rating"},
          {"Action (Enter) on DONE", "save the level"}}},
        {"Credits", {{"Back (Esc)", "back to the title"}}},
        {"Everywhere",
         {{"Record (F10)", "quit"},
          {"(F11)", "full screen on or off"},
          {"(F12)", "save a screenshot"},
          {"(Page Down / Page Up)", "volume quieter / louder"},
          {"(End)", "sound off or on"},
          {"(? or /)", "these keys; any key puts them away"}}},
    };
    return uses;
}

// Gives a reference into the shared list, not a copy. The title page matters only in ModeTitle,
// where one mode covers both the menus and the pack chooser; in other modes it is ignored.
const ScreenKeys& KeysOfScreen(int32_t gameMode, int32_t titlePage) {
    const std::vector<ScreenKeys>& uses = KeyUses();
    switch (gameMode) {
        case ModeTitle: return uses[titlePage == kPackChooserPage ? kPackChooser : kMenus];
        // Loading, a lost life and a finished level have no entry of their own and show the keys
        // of play.
        case ModeLoadLevel:
        case ModePlay:
        case ModeLifeLost:
        case ModeLevelDone: return uses[kPlay];
        case ModePause: return uses[kPause];
        case ModeEditor: return uses[kEditor];
        case ModeEditorMenu: return uses[kEditorMenu];
        case ModeRating: return uses[kNamingForm];
        case ModeCredits: return uses[kCredits];
        // A mode not named above gets the menu keys, so the caller has an entry to show in every
        // case.
        default: return uses[kMenus];
    }
}

// Goes through the uses twice: first to find the longest key text, then to pad each one to that
// width. An entry without uses gives no lines.
std::vector<std::string> KeyUseLines(const ScreenKeys& screen) {
    size_t width = 0;
    for (const KeyUse& use : screen.uses) width = std::max(width, std::strlen(use.keys));
    std::vector<std::string> lines;
    for (const KeyUse& use : screen.uses) {
        std::string keys = use.keys;
        // With a longest text of 20 and keys of 5 characters, 20 - 5 + 2 = 17 spaces follow, so
        // each use begins 24 characters in. The subtraction cannot wrap below zero, because width
        // is the maximum over these same texts.
        lines.push_back("  " + keys + std::string(width - keys.size() + 2, ' ') + use.use);
    }
    return lines;
}
