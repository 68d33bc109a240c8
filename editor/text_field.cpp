// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/text_field.h"

#include <cstring>

#include "core/game_state.h"
#include "core/geometry.h"
#include "core/keys.h"
#include "editor/desk_events.h"
#include "gfx/text.h"
#include "platform/api/winbase.h"
#include "platform/api/winuser.h"
#include "store/level_index.h"

namespace {
struct Cycle {
    int key;
    const char* characters;
};
constexpr Cycle kCycles[] = {{'2', "abc2ABC"}, {'3', "def3DEF"},  {'4', "ghi4GHI"},   {'5', "jkl5JKL"}, {'6', "mno6MNO"},
                             {'7', "pqrs7PQRS"}, {'8', "tuv8TUV"}, {'9', "wxyz9WXYZ"}, {'1', "1,-_"},    {'0', "0"}};

// Names stay short enough to read on the screen and to sit in the index.
constexpr size_t kNameLimit = 32;

char& Pending() { return Game.MultiTapPending[0]; }
bool Waiting() { return Pending() != ' '; }

void Commit(std::string& text) {
    if (Waiting()) text += Pending();
    Pending() = ' ';
}

void Accept() {
    Game.MultiTapDeadline = static_cast<int32_t>(GetTickCount() + 750);
    Game.KeyLatch = 1;
}

// What a keyboard types into the name: letters, digits, space and '-'.
bool Typeable(WPARAM c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
}

// A digit typed on a keyboard is also its phone key: the multi-tap character
// that key began is the digit itself.
bool BeganByDigit(char typed) {
    for (const auto& cycle : kCycles)
        if (cycle.key == typed) return Pending() == cycle.characters[0];
    return false;
}

// Typed characters enter at once; the latch keeps the digit's phone key from
// starting a multi-tap as well.
void HandleTyped(std::string& text) {
    for (const DeskEvent& event : TakeDeskEvents()) {
        if (event.message != WM_CHAR || !Typeable(event.wParam)) continue;
        char typed = static_cast<char>(event.wParam);
        if (typed >= '0' && typed <= '9' && BeganByDigit(typed)) Pending() = ' ';
        Commit(text);
        if (text.size() + 1 > LongestLevelName()) continue;
        text += typed;
        Accept();
    }
}

void HandleKeys(std::string& text) {
    HandleTyped(text);
    if (KeyDown(VK_ESCAPE) && Game.KeyLatch == 0) {
        Game.KeyLatch = 1;
        Pending() = ' ';
        if (!text.empty()) text.pop_back();
    }
    if (static_cast<int32_t>(GetTickCount() - static_cast<uint32_t>(Game.MultiTapDeadline)) > 0 && Waiting())
        Commit(text);
    for (const auto& cycle : kCycles) {
        if (!KeyDown(cycle.key) || Game.KeyLatch != 0) continue;
        const char* at = Waiting() ? std::strchr(cycle.characters, Pending()) : nullptr;
        bool other = Waiting() && !at;
        // Room is kept for the character that will be pending.
        if (text.size() + (other ? 1 : 0) + 1 > LongestLevelName()) break;
        Accept();
        if (other) Commit(text);
        Pending() = at && at[1] ? at[1] : cycle.characters[0];
        break;
    }
    if (KeyDown(VK_F9) && Game.KeyLatch == 0 && text.size() + (Waiting() ? 1 : 0) + 1 <= LongestLevelName()) {
        Accept();
        Commit(text);
        text += ' ';
    }
}
}  // namespace

std::string CommitPending(const std::string& text) {
    std::string committed = text;
    Commit(committed);
    return committed;
}

size_t LongestLevelName() {
    // The level's path must read back whole from the index (its line less the
    // line end) and fit its 255: folder, name and ".lev".
    constexpr size_t kLongestPath = kLongestIndexLine - 1;
    constexpr size_t kExtension = sizeof(".lev") - 1;
    size_t folder = std::strlen(Game.MyLevelsFolder);
    size_t room = folder + kExtension < kLongestPath ? kLongestPath - folder - kExtension : 0;
    return room < kNameLimit ? room : kNameLimit;
}

std::string TextField(const char* caption, const std::string& text) {
    std::string edited = text;
    Game.FormY += 40;
    Game.FormFieldCount += 1;
    if (Game.MenuCursor == Game.FormFieldCount) HandleKeys(edited);
    std::string shown = edited + (Game.CursorBlink <= 1 ? '_' : Pending());
    if (Game.FormY >= 0 && Game.FormY <= 200) {
        PrintText(Game.FontPicture, 0, Game.FormY + 4, kFontCellWidth, kFontCellHeight, caption);
        PrintText(Game.FontPicture, 0, Game.FormY + 14, kFontCellWidth, kFontCellHeight, shown.c_str());
    }
    char alone[2] = {Pending(), 0};
    PrintText(Game.FontPicture, 0, 0, kFontCellWidth, kFontCellHeight, alone);
    return edited;
}
