// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level editor, its menu, multi-tap text entry and the rating form.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "gfx/text.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/api/crt.h"
#include "platform/api/display.h"
#include "platform/api/winuser.h"
#include "platform/services/notice.h"
#include "tests/support/cases.h"
#include "tests/support/play.h"

namespace {
using Keys = std::vector<int>;

class Editor : public PlayTest {
protected:
    // The main menu's "Editor", over a working copy.
    void Open(const std::string& workingCopy = "RuffFormat\n0\nAuthor Here\n\n24\n29\n") {
        WriteFile(folder / "levs/MyLevels/Editmode.txt", workingCopy);
        Game.GameMode = ModeTitle;
        Game.MenuCursor = 2;
        Pass({VK_RETURN});
        ASSERT_EQ(Game.GameMode, ModeEditor);
        Pass();
    }
    void Tap(const Keys& keys) {
        Pass(keys);
        Pass();
    }
    // An item of the editor menu, chosen with Action (still held).
    void Choose(int item) {
        Tap({'5'});
        Game.MenuCursor = item;
        Pass({VK_RETURN});
    }
    // Into the rating form from the editor. A level without a start or an exit
    // is warned of at the first choice; the second saves it anyway.
    void OpenForm() {
        Tap({'5'});
        ASSERT_EQ(Game.GameMode, ModeEditorMenu);
        Game.MenuCursor = 6;
        Tap({VK_RETURN});
        if (Game.GameMode == ModeEditorMenu) Tap({VK_RETURN});
        ASSERT_EQ(Game.GameMode, ModeRating);
    }
    void Wait() { Passes(80); }
    // Presses of a palette key, each followed by the frames the key's latch takes
    // to run out; the tile chosen after each press.
    std::vector<int> Cycle(int key, int presses) {
        std::vector<int> tiles;
        for (int i = 0; i < presses; i++) {
            Pass({key});
            Passes(6);
            tiles.push_back(Game.EditorTile);
        }
        return tiles;
    }
};

TEST_F(Editor, SetsUpAndSlidesIn) {
    Open();
    EXPECT_EQ(Game.PlayerX, 14);
    EXPECT_EQ(Game.PlayerY, 14);
    EXPECT_EQ(Game.EditorTile, TilePlatform);
    EXPECT_EQ(Game.LevelWidth, 140);
    EXPECT_EQ(Game.EditorActive, 1);
    EXPECT_EQ(Game.LevelNumber, EditorLevelNumber);
    Passes(39);  // 40 frames in all
    EXPECT_EQ(Game.CameraX, 3);
    EXPECT_EQ(Game.CameraFineX, 0);
    EXPECT_EQ(8 * (Game.PlayerX - Game.CameraX) - Game.CameraFineX, 88);
    EXPECT_EQ(8 * (Game.PlayerY - Game.CameraY) - Game.CameraFineY, 96);
    EXPECT_TRUE(Shows("Platform", 10, 204));
}

TEST_F(Editor, CursorBoundsAndTheCameraStop) {
    Open();
    for (int i = 0; i < 20; i++) Pass({VK_LEFT});
    EXPECT_EQ(Game.PlayerX, 9);  // every 4 frames
    // In each corner, the keys that lead out of the grid do nothing.
    struct {
        int corner, across, down;
    } corners[] = {{1, VK_LEFT, VK_UP}, {145, VK_RIGHT, VK_DOWN}};
    for (const auto& c : corners) {
        Game.PlayerX = c.corner;
        Game.PlayerY = c.corner;
        Passes(8, {c.across});
        Passes(8, {c.down});
        EXPECT_EQ(Game.PlayerX, c.corner);
        EXPECT_EQ(Game.PlayerY, c.corner);
    }
    Passes(400);
    EXPECT_EQ(Game.CameraX, 118);
    EXPECT_EQ(Game.CameraY, 115);
    Pass({VK_F1});
    EXPECT_EQ(Cell(145, 145), TilePlatform);  // off screen, still placed
}

TEST_F(Editor, LeftAndUpTogetherMoveLeftOnly) {
    Open();
    Passes(9, {VK_LEFT, VK_UP});
    EXPECT_EQ(Game.PlayerX, 11);
    EXPECT_EQ(Game.PlayerY, 14);
}

TEST_F(Editor, BlockFill) {
    Open();
    struct {
        int markX, markY, cursorX, cursorY, key, filled;
    } cases[] = {
        {.markX = 10, .markY = 10, .cursorX = 12, .cursorY = 11, .key = VK_F1, .filled = 6},
        // the cursor above and left of the mark
        {.markX = 12, .markY = 11, .cursorX = 10, .cursorY = 10, .key = VK_F1, .filled = 0},
        {.markX = 20, .markY = 20, .cursorX = 20, .cursorY = 20, .key = VK_F2, .filled = 1},
    };
    for (const auto& c : cases) {
        for (auto& cell : Game.LevelCells) cell = c.key == VK_F2 ? TileWall : TileEmpty;
        Game.PlayerX = c.markX;
        Game.PlayerY = c.markY;
        Pass({VK_F7});
        Game.PlayerX = c.cursorX;
        Game.PlayerY = c.cursorY;
        Pass({c.key});
        int changed = 0;
        for (int x = 1; x < 40; x++)
            for (int y = 1; y < 40; y++) changed += Cell(x, y) != (c.key == VK_F2 ? TileWall : TileEmpty);
        EXPECT_EQ(changed, c.filled) << c.markX << "," << c.markY;
        EXPECT_EQ(Game.BlockMarkY, 0);
    }
}

TEST_F(Editor, PickUpAndThePaletteKeys) {
    Open();
    Pass({'0'});
    EXPECT_EQ(Game.EditorTile, TilePlatform);  // an empty cell picks nothing
    Game.LevelCells[CellIndex(14, 14)] = TileWater;
    Pass({'0'});
    EXPECT_EQ(Game.EditorTile, TileWater);
    Tap({VK_F9});
    EXPECT_EQ(Game.EditorTile, TileWater);
    Pass({'1'});
    Passes(6);  // the '#' latch runs out
    EXPECT_EQ(Cycle(VK_F8, 11), (std::vector<int>{55, 19, 33, 36, 101, 94, 79, 88, 51, 40, 17}));
    Cycle(VK_F8, 4);
    ASSERT_EQ(Game.EditorTile, TileDoorClosed);
    EXPECT_EQ(Cycle(VK_F9, 8), (std::vector<int>{68, 37, 69, 1, 2, 49, 81, 36}));
    Game.LevelCells[CellIndex(14, 14)] = TileClikWallShut;
    Pass({'0'});
    EXPECT_TRUE(Shows("ClikWall (shut)", 10, 204));
    Pass({VK_F9});
    EXPECT_EQ(Game.EditorTile, TileDoorOpen);  // the last palette tile's successor
}

TEST_F(Editor, TheMenuOpensOnEditAndReturnsUnchanged) {
    Open();
    Passes(10, {VK_RIGHT});
    Passes(60);  // the camera comes to rest
    int x = Game.PlayerX, camera = Game.CameraX;
    Tap({'5'});
    EXPECT_EQ(Game.GameMode, ModeEditorMenu);
    EXPECT_EQ(Game.MenuCursor, 2);
    Pass({VK_RETURN});
    EXPECT_EQ(Game.GameMode, ModeEditor);
    EXPECT_EQ(Game.PlayerX, x);
    EXPECT_EQ(Game.CameraX, camera);
    Tap({'5'});
    Passes(60, {VK_DOWN});
    EXPECT_EQ(Game.MenuCursor, 7);  // stops at "Main Menu"
    Pass({VK_RETURN});
    EXPECT_EQ(Game.GameMode, ModeTitle);
    Pass();
    EXPECT_EQ(Game.MenuCursor, 1);  // "Play" highlighted
}

TEST_F(Editor, SaveTempThenLoadTempGivesTheSameCells) {
    Open();
    for (int x = 3; x < 30; x++) Game.LevelCells[CellIndex(x, 20)] = x % 3 ? TileWall : TileSphere;
    Game.LevelCells[CellIndex(5, 19)] = TileStartPoint;
    Passes(5, {VK_RIGHT});
    Choose(3);  // "Save Temp"
    EXPECT_EQ(Game.GameMode, ModeEditor);
    Pass();
    EXPECT_EQ(Game.PlayerX, 14);  // set up again
    std::vector<int> saved(Game.LevelCells, Game.LevelCells + kGridCells);
    for (auto& cell : Game.LevelCells) cell = TileEmpty;
    Choose(4);  // "Load Temp"
    Pass();
    EXPECT_EQ(std::vector<int>(Game.LevelCells, Game.LevelCells + kGridCells), saved);
    EXPECT_EQ(Game.PlayerX, 14);
    EXPECT_EQ(Game.PlayerY, 14);
}

TEST_F(Editor, ClearLeavesColumnsBeyond140) {
    Open();
    Game.LevelCells[CellIndex(141, 10)] = TileWall;
    Game.LevelCells[CellIndex(145, 145)] = TileWall;
    Game.LevelCells[CellIndex(140, 140)] = TileWall;
    Choose(5);  // "Clear"
    Pass();
    EXPECT_EQ(Cell(140, 140), TileEmpty);
    EXPECT_EQ(Cell(141, 10), TileWall);
    EXPECT_EQ(Cell(145, 145), TileWall);
}

// A save that cannot be written keeps the old file, and the game goes on in
// the editor with the level as it was; the log and a notice say so.
struct FailedSaveCase {
    const char* name;
    bool fullSave;      // else "Save Temp"
    bool folderRefuses;  // the file cannot even be made, as in a read-only folder; else the disk is full
};
void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.name; }
class FailedSave : public Editor, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, KeepsTheOldFileAndTheEditorGoing) {
    const FailedSaveCase& c = GetParam();
    Open();
    std::string file = folder / (c.fullSave ? "levs/MyLevels/Cave.lev" : "levs/MyLevels/Editmode.txt");
    WriteFile(folder / "levs/MyLevels/Cave.lev", "RuffFormat\n5\nAuthor Here\nCave\n24\n29\n");
    std::string before = ReadFile(file);
    for (int x = 3; x < 30; x++) Game.LevelCells[CellIndex(x, 20)] = TileWall;
    std::vector<int> cells(Game.LevelCells, Game.LevelCells + kGridCells);
    if (c.fullSave) {
        OpenForm();
        std::snprintf(Game.LevelName, sizeof(Game.LevelName), "Cave");
        Game.MenuCursor = 11;  // "DONE"
    } else {
        Tap({'5'});
        Game.MenuCursor = 3;  // "Save Temp"
    }
    if (c.folderRefuses) ce::FailCall(ce::FileCall::Open, 1);
    else ce::SetWriteLimit(0);
    TakeNotices();
    ::testing::internal::CaptureStderr();
    Pass({VK_RETURN});
    std::string errors = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> notices = TakeNotices();
    ce::SetWriteLimit(-1);
    ce::FailCall(ce::FileCall::Open, 0);
    Pass();
    EXPECT_EQ(Game.GameMode, ModeEditor);
    EXPECT_EQ(Game.QuitRequested, 0);
    EXPECT_EQ(std::vector<int>(Game.LevelCells, Game.LevelCells + kGridCells), cells);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    std::string reason = c.folderRefuses ? "not written (Permission denied)" : "not written (No space left on device)";
    EXPECT_NE(LogSoFar(folder).find(PhonePath(file) + " : " + reason + "\n"), std::string::npos);
    std::string notice = file + ": " + reason + ": the level is still open in the editor";
    EXPECT_EQ(notices, std::vector<std::string>{notice});
    EXPECT_EQ(errors, "moxtrel: " + notice + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSave,
    ::testing::Values(FailedSaveCase{.name = "SaveTempOnAFullDisk", .fullSave = false, .folderRefuses = false},
                      FailedSaveCase{.name = "SaveTempInAReadOnlyFolder", .fullSave = false, .folderRefuses = true},
                      FailedSaveCase{.name = "FullSaveOnAFullDisk", .fullSave = true, .folderRefuses = false},
                      FailedSaveCase{.name = "FullSaveInAReadOnlyFolder", .fullSave = true, .folderRefuses = true}),
    CaseName<FailedSaveCase>);

TEST_F(Editor, SoftOneHeldOutOfTheMenuPlacesATile) {
    Open();
    Tap({'5'});
    Pass({VK_F1});  // "Edit" chosen with Soft 1, still held
    EXPECT_EQ(Game.GameMode, ModeEditor);
    Pass({VK_F1});
    EXPECT_EQ(Cell(14, 14), TilePlatform);
}

// Multi-tap: each step is a key pressed for a frame then released for one; W waits 800 ms.
struct TypingCase {
    const char* name;
    std::string keys;  // digits and '#' pressed; 'W' waits; 'B' is Back
    std::string text;
    char pending;
};
void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }
class Typing : public Editor, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, MultiTap) {
    Open();
    OpenForm();
    for (char c : GetParam().keys) {
        if (c == 'W') Wait();
        else if (c == 'B') Tap({VK_ESCAPE});
        else if (c == '#') Tap({VK_F9});
        else Tap({c});
    }
    EXPECT_STREQ(Game.LevelName, GetParam().text.c_str());
    EXPECT_EQ(Game.MultiTapPending[0], GetParam().pending);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(
        TypingCase{.name = "AKeyAgainStepsItsCycle", .keys = "2222222W2W22W", .text = "Cab", .pending = ' '},
        TypingCase{.name = "AnotherKeyCommits", .keys = "23W", .text = "ad", .pending = ' '},
        TypingCase{.name = "HashCommitsAndTypesASpace", .keys = "4433555W555666#9666777555" "3W",
                   .text = "hello world", .pending = ' '},
        TypingCase{.name = "ZeroAgainKeepsOneZero", .keys = "000W", .text = "0", .pending = ' '},
        TypingCase{.name = "OneCyclesThroughMarks", .keys = "11111", .text = "", .pending = '1'},
        TypingCase{.name = "BackDropsThePendingAndTheLast", .keys = "2W22W99B", .text = "a", .pending = ' '},
        TypingCase{.name = "PendingIsNotYetText", .keys = "2W22W99", .text = "ab", .pending = 'x'}),
    CaseName<TypingCase>);

TEST_F(Editor, HeldKeysTypeOnceAndBlockOthers) {
    Open();
    OpenForm();
    Passes(100, {'2'});
    Wait();
    EXPECT_STREQ(Game.LevelName, "a");
    Pass({'3'});
    Pass({'3', '4'});  // 4 pressed while 3 is held
    Pass();
    Wait();
    EXPECT_STREQ(Game.LevelName, "ad");
}

TEST_F(Editor, APendingCharacterIsCommittedWhenTheFieldIsLeft) {
    Open();
    OpenForm();
    Tap({'9'});
    Tap({'9'});
    EXPECT_STREQ(Game.LevelName, "");
    Tap({VK_DOWN});
    ASSERT_EQ(Game.MenuCursor, 2);
    EXPECT_STREQ(Game.LevelName, "x");  // not left pending, nor lost
    EXPECT_EQ(Game.MultiTapPending[0], ' ');
    Wait();
    Tap({VK_UP});
    EXPECT_STREQ(Game.LevelName, "x");
}

TEST_F(Editor, TheFormsLayoutAndScore) {
    Open();
    OpenForm();
    EXPECT_EQ(Game.MenuCursor, 1);
    struct {
        const char* label;
        int y;
    } labels[] = {{"Level Name", 104}, {"Difficult Jumps", 144}, {"Difficult Spikes", 184}};
    for (const auto& field : labels) EXPECT_TRUE(Shows(field.label, 0, field.y)) << field.label;
    Tap({VK_UP});
    EXPECT_EQ(Game.MenuCursor, 1);
    for (int field = 2; field <= 10; field++) {
        Tap({VK_DOWN});
        Tap({'5'});
    }
    EXPECT_EQ(Game.DifficultyScore, 815);
    Tap({VK_DOWN});
    Tap({VK_DOWN});
    EXPECT_EQ(Game.MenuCursor, 11);  // "DONE" is the last
    for (int field = 10; field >= 2; field--) {
        Tap({VK_UP});
        Tap({'0'});
    }
    Tap({VK_RIGHT});  // "Difficult Jumps" 1
    Tap({VK_DOWN});
    Tap({VK_DOWN});
    Tap({VK_RIGHT});
    Tap({VK_RIGHT});  // "Death Traps" 2
    Pass();
    EXPECT_EQ(Game.DifficultyScore, 110);
    Tap({'3', '5'});
    EXPECT_EQ(Game.LevelRatings[4], 5);  // the highest digit wins
    Tap({VK_RIGHT});
    EXPECT_EQ(Game.LevelRatings[4], 5);
    EXPECT_EQ(Game.KeyLatch, 0);
}

TEST_F(Editor, DoneNeedsACommittedName) {
    Open();
    OpenForm();
    Game.MenuCursor = 11;
    Tap({VK_RETURN});
    EXPECT_EQ(Game.GameMode, ModeRating);
    Game.MenuCursor = 1;
    Pass();
    Tap({'2'});  // 'a' pending only
    Game.MenuCursor = 11;
    Tap({VK_RETURN});
    EXPECT_EQ(Game.GameMode, ModeRating);
    Game.MenuCursor = 1;
    Wait();
    Game.MenuCursor = 11;
    Tap({'2'});  // a key on another field does nothing to the name
    Pass({VK_RETURN});
    EXPECT_EQ(Game.GameMode, ModeEditor);
    EXPECT_TRUE(std::filesystem::exists(folder / "levs/MyLevels/a.lev"));
    Pass();
    EXPECT_EQ(Game.PlayerX, 14);
}

TEST_F(Editor, NamesStopAtTheirLimit) {
    Open();
    OpenForm();
    for (int i = 0; i < 40; i++) {
        Tap({'2'});
        Wait();
    }
    EXPECT_EQ(std::string(Game.LevelName), std::string(32, 'a'));
}
}  // namespace
