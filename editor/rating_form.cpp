// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/rating_form.h"

#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "core/keys.h"
#include "core/strings.h"
#include "editor/desk_events.h"
#include "editor/text_field.h"
#include "gfx/frame.h"
#include "gfx/text.h"
#include "store/level_file.h"
#include "store/level_index.h"

namespace {
// Lays out and runs a form of one name, nine ratings and a button, worked out afresh on every
// frame. Each field moves FormY down by 40 and takes the next number from FormFieldCount; the one
// whose number equals MenuCursor answers the keys. The order of the calls is therefore both the
// layout and the numbering. The cursor moves only after the last field, when the number of fields
// is known.
struct Rating {
    const char* label;
    int32_t weight;
};
constexpr Rating kRatings[] = {{"Difficult Jumps", 10}, {"Difficult Spikes", 25}, {"Death Traps", 50},
                               {"Speed Needed", 5},      {"Accuracy Needed", 10}, {"Puzzle-ness", 2},
                               {"Overall Death Risk", 50}, {"Playability", 3},    {"Time to complete", 8}};

// The phone's keys whose release frees the form's latch (Record and "None" are not among them).
constexpr int kPhoneKeys[] = {'1',     '2',     '3',     '4',     '5',     '6',     '7',     '8',     '9',
                              VK_F8,   '0',     VK_F9,   VK_LWIN, VK_ESCAPE, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT,
                              VK_RETURN, VK_F4, VK_F3,   VK_F1,   VK_F2,   VK_POWER, VK_F6, VK_F7};
static_assert(sizeof(kPhoneKeys) / sizeof(kPhoneKeys[0]) == 26);

constexpr int32_t kNameField = 1;

// The pack chooser lists the level saved at once, where the index puts it, as
// a fresh start would have it.
void ListSavedLevel() {
    BeginLevelIndex();
    IndexLevelPacks();
}

bool Visible() { return Game.FormY >= 0 && Game.FormY <= 200; }
bool Selected() { return Game.FormFieldCount == Game.MenuCursor; }
}  // namespace

void RatingField(const char* label) {
    Game.FormY += 40;
    Game.FormFieldCount += 1;
    // The name is field 1, so the ratings live at indexes 2 to 10. Reordering the rows of kRatings
    // changes which index holds which rating.
    int32_t& value = Game.LevelRatings[Game.FormFieldCount];
    // A field off the screen has already taken its place and number, so the fields after it stay
    // where they belong.
    if (!Visible()) return;
    PrintText(Game.FontPicture, 0, Game.FormY + 4, kFontCellWidth, kFontCellHeight, label);
    // "[", five marks, "]", one font cell each.
    int32_t marksY = Game.FormY + 18;
    PrintText(Game.FontPicture, 0, marksY, kFontCellWidth, kFontCellHeight, "[");
    for (int32_t i = 1; i <= 5; i++) {
        const char* mark = value >= i ? "+" : "-";
        PrintText(Game.FontPicture, kFontCellWidth * i, marksY, kFontCellWidth, kFontCellHeight, mark);
    }
    PrintText(Game.FontPicture, kFontCellWidth * 6, marksY, kFontCellWidth, kFontCellHeight, "]");
    if (!Selected()) return;
    if (KeyDown(VK_RIGHT) && Game.KeyLatch == 0 && value < 5) {
        value += 1;
        Game.KeyLatch = 1;
    }
    if (KeyDown(VK_LEFT) && Game.KeyLatch == 0 && value > 0) {
        value -= 1;
        Game.KeyLatch = 1;
    }
    for (int digit = 0; digit <= 5; digit++)
        if (KeyDown('0' + digit)) value = digit;
}

// Does not look at the latch, so it answers true on every frame that Return is held on the
// selected button.
bool ButtonField(const char* label) {
    Game.FormY += 40;
    Game.FormFieldCount += 1;
    if (Visible()) PrintText(Game.FontPicture, 0, Game.FormY + 14, kFontCellWidth, kFontCellHeight, label);
    return Selected() && KeyDown(VK_RETURN);
}

void RatingFormFrame() {
    ClearFrame();
    Game.CursorBlink += 1;
    if (Game.CursorBlink > 3) Game.CursorBlink = 0;
    // Scrolls the form so that the selected field sits at 100: with the cursor on 3 this starts at
    // -20, and three steps of 40 bring the third field to 100.
    Game.FormY = 100 - 40 * Game.MenuCursor;
    Game.FormFieldCount = 0;
    CopyText(Game.LevelName, TextField("Level Name", Game.LevelName).c_str());
    Game.DifficultyScore = 0;
    for (const auto& rating : kRatings) {
        RatingField(rating.label);
        // Must follow the RatingField call, which leaves this rating's own number in
        // FormFieldCount. The weights add up to 163, so fives throughout score 815.
        Game.DifficultyScore += rating.weight * Game.LevelRatings[Game.FormFieldCount];
    }
    if (ButtonField("DONE") && Game.LevelName[0] != 0) {
        Game.LevelNumber = 1;
        SaveLevel();
        if (LastSaveWritten()) ListSavedLevel();
        Game.GameMode = ModeEditor;
    }
    TakeDeskEvents();  // typed while the name was not selected: not kept for later
    int32_t field = Game.MenuCursor;
    bool anyDown = false;
    for (int key : kPhoneKeys) anyDown = anyDown || KeyDown(key);
    // The latch opens only when all these keys are up, so a held arrow moves one field or changes
    // one mark, not one a frame.
    if (!anyDown) Game.KeyLatch = 0;
    if (KeyDown(VK_DOWN) && Game.KeyLatch == 0) {
        Game.MenuCursor += 1;
        Game.KeyLatch = 1;
    }
    if (KeyDown(VK_UP) && Game.KeyLatch == 0) {
        Game.MenuCursor -= 1;
        Game.KeyLatch = 1;
    }
    // The cursor stops at both ends instead of wrapping: a step down from DONE, field 11, gives 12
    // and is brought back to 11.
    if (Game.MenuCursor < 1) Game.MenuCursor = 1;
    if (Game.MenuCursor > Game.FormFieldCount) Game.MenuCursor = Game.FormFieldCount;
    // Leaving the name keeps its last letter, still pending.
    if (field == kNameField && Game.MenuCursor != kNameField)
        CopyText(Game.LevelName, CommitPending(Game.LevelName).c_str());
    PresentFrame();
}
