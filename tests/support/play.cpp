// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/play.h"

#include <algorithm>
#include <cstring>

#include "app/mode_loop.h"
#include "app/shell.h"
#include "audio/sound.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "gfx/frame.h"
#include "gfx/text.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/api/display.h"
#include "platform/headless/headless.h"
#include "platform/services/paths.h"
#include "store/level_file.h"

// Runs the real game in-process on the headless back end, one mode-loop pass at a time. Load
// writes a map as the editor's level file and lets one pass read it; Pass then sets the held keys,
// advances the game and collects the sound events of that pass. Shows compares the display with
// text drawn anew. The tests see the results through the global Game, so SetUp and TearDown both
// reset it.
void PlayTest::SetUp() {
    ResetGame();
    AddSounds(folder);
    WriteFile(folder / "levs/MyLevels/.keep", "");
    // The program folder is taken from this path, so it must be set before InitGame.
    paths::SetModulePath(folder / "moxtrel");
    RegisterMainWindowClass(nullptr, u"Test.Play");
    HWND window = CreateWindowExW(0, u"Test.Play", u"t", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    InitGame(window);
}

void PlayTest::TearDown() {
    // The held keys live outside the fixture and would carry over into the next test.
    HoldKeys({});
    // Needs the pictures, sounds and files that Game still refers to, so it comes before the
    // reset.
    ShutDown();  // frees the pictures and the sound, closes the display and the files
    ResetGame();
}

void PlayTest::Load(const std::vector<std::string>& rows) {
    // The widest row sets the width in the header; shorter rows are written as they are, without
    // padding.
    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    std::string text = "RuffFormat\n0\nTester\nTest Level\n" + std::to_string(width) + "\n" + std::to_string(rows.size()) + "\n";
    for (const auto& row : rows) text += row + "\n";
    WriteFile(folder / "levs/MyLevels/Editmode.txt", text);
    Game.LevelNumber = EditorLevelNumber;
    Game.GameMode = ModeLoadLevel;
    Game.Lives = 2;
    ModeLoopPass();  // loads, and the first play frame does not follow until the next pass
    std::vector<std::string> sounds, changes;
    // Drops the sounds and song changes of the load itself, so the first Pass reports only its
    // own.
    TakeSoundEvents(sounds, changes);
}

void PlayTest::Settle() {
    // The limit of 200 passes keeps a view that never settles from hanging the test.
    for (int i = 0; i < 200 && Game.ViewSettled == 0; i++) Pass();
}

std::vector<std::string> PlayTest::Pass(const std::vector<int>& keys) {
    HoldKeys(keys);
    ModeLoopPass();
    std::vector<std::string> sounds, changes;
    TakeSoundEvents(sounds, changes);
    for (const auto& change : changes) songs += change;
    return sounds;
}

void PlayTest::Passes(int count, const std::vector<int>& keys) {
    for (int i = 0; i < count; i++) Pass(keys);
}

int PlayTest::Cell(int x, int y) { return Game.LevelCells[CellIndex(x, y)]; }

// Draws the text on a cleared frame and compares that block, background included, with the
// display. The back buffer is only borrowed: it is saved first and put back at the end. Columns
// off the screen are skipped, but rows are not clipped, so y must lie between 0 and 207. An empty
// text compares nothing and gives true.
bool PlayTest::Shows(const char* text, int x, int y) {
    std::vector<uint16_t> shown = display::Snapshot();
    std::vector<uint16_t> saved(Game.BackBuffer.Buffer, Game.BackBuffer.Buffer + 176 * 220);
    ClearFrame();
    PrintText(Game.FontPicture, x, y, 8, 13, text);
    bool same = true;
    int right = std::min(176, x + 8 * static_cast<int>(std::strlen(text)));
    for (int row = y; row < y + 13; row++)
        for (int column = std::max(0, x); column < right; column++)
            same = same && shown[row * 176 + column] == Game.BackBuffer.Buffer[row * 176 + column];
    std::copy(saved.begin(), saved.end(), Game.BackBuffer.Buffer);
    return same;
}
