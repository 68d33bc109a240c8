// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The editor on a desktop, run headless from key scripts: the stylus (the
// mouse), undo and redo, the clipboard, typed names, test-play, a saved level
// in the chooser at once, and the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/level_text.h"
#include "platform/api/host_commands.h"
#include "platform/api/winuser.h"
#include "platform/services/key_script.h"
#include "tests/support/support.h"

namespace {
// From the title into the editor at pass 5; by pass 60 the view has settled
// with its top left cell at (3, 2), so the screen point (x, y) lies over the
// cell (3 + x / 8, 2 + y / 8).
constexpr const char* kIntoTheEditor = "3 Down\n5 Action\n";

// The working copy: a row of walls on row 5 from column 3, a start at (4, 4)
// over it and an open exit at (9, 4).
std::string WorkingCopy() {
    std::string text = "RuffFormat\n0\nAuthor Here\n\n24\n29\n";
    for (int row = 0; row < 29; row++) {
        std::string line(24, ' ');
        if (row == 5) line.replace(3, 8, "WWWWWWWW");
        if (row == 4) line[4] = 'S', line[9] = 'x';
        text += line + "\n";
    }
    return text;
}

struct Outcome {
    std::vector<std::string> cells;  // rows of the state's Cells
    std::string state;
    std::vector<std::string> trace;
};

class LevelMaker : public ::testing::Test {
protected:
    void SetUp() override {
        AddSounds(folder);
        WriteFile(folder / "levs/MOXOne/a.lev", "RuffFormat\n0\nAnn\nFirst\n8\n3\nWWWWWWWW\nWS    xW\nWWWWWWWW\n");
        WriteFile(folder / "levs/MyLevels/Editmode.txt", WorkingCopy());
    }

    Outcome Run(const std::string& script) {
        WriteFile(folder / "keys.txt", script);
        auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "keys.txt", "--state",
                               folder / "s.json", "--trace", folder / "t.txt"});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        Outcome outcome;
        outcome.state = ReadFile(folder / "s.json");
        outcome.trace = ReadLines(folder / "t.txt");
        std::string cells = JsonRaw(outcome.state, "Cells");
        for (size_t at = cells.find('"'); at != std::string::npos; at = cells.find('"', at + 1)) {
            size_t end = cells.find('"', at + 1);
            outcome.cells.push_back(cells.substr(at + 1, end - at - 1));
            at = end;
        }
        return outcome;
    }

    static char At(const Outcome& outcome, int x, int y) {
        if (y >= static_cast<int>(outcome.cells.size()) || x >= static_cast<int>(outcome.cells[y].size())) return ' ';
        return outcome.cells[y][x];
    }

    static std::vector<std::string> Notices(const Outcome& outcome) {
        std::vector<std::string> notices;
        for (const auto& line : outcome.trace)
            if (!JsonRaw(line, "notices").empty()) notices.push_back(JsonRaw(line, "notices"));
        return notices;
    }

    TempFolder folder;
};

TEST_F(LevelMaker, TheStylusPaintsErasesPicksAndTurnsThePalette) {
    Outcome outcome = Run(std::string(kIntoTheEditor) +
                          "60 Press 8 0\n61 Drag 40 0\n62 Drag 40 32\n63 Release 40 32\n"  // (4..8, 2), then (8, 2..6)
                          "66 RightPress 8 24\n67 RightDrag 24 24\n68 RightRelease 24 24\n"  // (4..6, 5) emptied
                          "70 Wheel -1 0 100\n"   // '#': Platform to "Collapse : 2 steps"
                          "71 Wheel 1 0 100\n"    // '*': to the Walls' first, Wall
                          "72 Tap 96 120\n"       // a wall at (15, 17)
                          "74 MiddleTap 16 0\n"   // picks the platform at (5, 2)
                          "80 Record\n");
    for (int x = 4; x <= 8; x++) EXPECT_EQ(At(outcome, x, 2), '1') << x;
    for (int y = 3; y <= 6; y++) EXPECT_EQ(At(outcome, 8, y), '1') << y;  // over the wall at (8, 5) too
    EXPECT_EQ(At(outcome, 3, 2), ' ');
    for (int x = 4; x <= 6; x++) EXPECT_EQ(At(outcome, x, 5), ' ') << x;
    EXPECT_EQ(At(outcome, 3, 5), 'W');
    EXPECT_EQ(At(outcome, 7, 5), 'W');
    EXPECT_EQ(At(outcome, 15, 17), 'W');
    EXPECT_EQ(JsonNumber(outcome.state, "EditorTile"), 17);
    // The cursor followed the pointer; the view held still under it.
    EXPECT_EQ(JsonNumber(outcome.state, "PlayerX"), 5);
    EXPECT_EQ(JsonNumber(outcome.state, "PlayerY"), 2);
    EXPECT_EQ(JsonNumber(outcome.state, "CameraX"), 3);
    EXPECT_EQ(JsonNumber(outcome.state, "CameraY"), 2);
}

// Each kind of change, then an undo, then (in a second run) a redo as well.
struct Change {
    const char* name;
    std::string lines;  // from pass 60 on, done by pass 150
    int x, y;           // a cell it changes
    char before, after;
};

class UndoRedo : public LevelMaker, public ::testing::WithParamInterface<Change> {};

TEST_P(UndoRedo, EachKindOfChange) {
    const Change& change = GetParam();
    std::string script = std::string(kIntoTheEditor) + change.lines;
    Outcome done = Run(script + "160 Record\n");
    EXPECT_EQ(At(done, change.x, change.y), change.after);
    Outcome undone = Run(script + "150 Command Undo\n160 Record\n");
    EXPECT_EQ(At(undone, change.x, change.y), change.before);
    EXPECT_EQ(undone.cells, Run(std::string(kIntoTheEditor) + "160 Record\n").cells) << "an undo is the whole step";
    Outcome redone = Run(script + "150 Command Undo\n152 Command Redo\n160 Record\n");
    EXPECT_EQ(redone.cells, done.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UndoRedo,
    ::testing::Values(
        Change{"PlacedTile", "60 Tap 16 0\n", 5, 2, ' ', '1'},
        Change{"PaintedStroke", "60 Press 0 0\n61 Drag 64 0\n62 Drag 64 16\n63 Release 64 16\n", 11, 4, ' ', '1'},
        Change{"ErasedCell", "60 RightTap 16 24\n", 5, 5, 'W', ' '},
        Change{"KeypadStroke", "60 Hover 0 0\n62-80 Soft1\n64 Right\n70 Right\n76 Right\n", 6, 2, ' ', '1'},
        Change{"BlockFill", "60 Hover 0 0\n62 VolDown\n64 Hover 24 8\n66 Soft1\n", 6, 3, ' ', '1'},
        Change{"BlockClear", "60 Hover 0 24\n62 VolDown\n64 Hover 40 24\n66 Soft2\n", 8, 5, 'W', ' '},
        Change{"MenuClear", "60 5\n66 Down\n74 Down\n82 Down\n90 Action\n", 3, 5, 'W', ' '},
        Change{"Paste", "60 Hover 0 24\n62 VolDown\n64 Hover 16 24\n66 Command Copy\n68 Hover 0 80\n"
                        "70 Command Paste\n", 5, 12, ' ', 'W'}),
    [](const ::testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

TEST_F(LevelMaker, AThousandStepsUndoAndRedo) {
    // Each pass turns the palette one step within the platforms and places the tile: a change each time.
    std::string steps = std::string(kIntoTheEditor) + "60-1059 Wheel -1 0 0\n60-1059 Tap 0 0\n";
    Outcome undone = Run(steps + "1100-2099 Command Undo\n2101 Command Undo\n2110 Record\n");
    EXPECT_EQ(At(undone, 3, 2), ' ');
    std::vector<std::string> notices = Notices(undone);
    ASSERT_EQ(notices.size(), 1u) << "only the 1001st undo finds nothing";
    EXPECT_EQ(notices[0], "[\"Nothing to undo\"]");
    Outcome redone = Run(steps + "1100-2099 Command Undo\n2100-3099 Command Redo\n3110 Record\n");
    EXPECT_EQ(At(redone, 3, 2), '-');  // the 1000th tile: "Collapse : 2 steps"
    EXPECT_TRUE(Notices(redone).empty());
}

TEST_F(LevelMaker, CopyThenPasteReproducesTheBlock) {
    // The block from (3, 4) to (9, 5): the start, the exit and the walls under them.
    Outcome outcome = Run(std::string(kIntoTheEditor) +
                          "60 Hover 0 16\n62 VolDown\n64 Hover 48 24\n66 Command Copy\n"
                          "68 Hover 8 104\n70 Command Paste\n80 Record\n");
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 7; x++) EXPECT_EQ(At(outcome, 4 + x, 15 + y), At(outcome, 3 + x, 4 + y)) << x << "," << y;
    EXPECT_EQ(At(outcome, 5, 15), 'S');
    EXPECT_EQ(At(outcome, 4, 16), 'W');
}

TEST(LevelText, RefusesWhatIsNoTile) {
    struct Case {
        std::string text;
        bool accepted;
        std::vector<std::string> rows;
    };
    for (const Case& c : std::vector<Case>{{"WW\n S\n", true, {"WW", " S"}},
                                          {"1x\r\n2\r\n", true, {"1x", "2"}},
                                          {"W\n\nW", true, {"W", "", "W"}},
                                          {"WW#\n", false, {}},
                                          {"", false, {}},
                                          {std::string(kLongestLevelText + 1, '1'), false, {}}}) {
        std::vector<std::string> rows;
        std::string problem;
        EXPECT_EQ(ParseLevelText(c.text, rows, problem), c.accepted) << c.text.substr(0, 20);
        if (c.accepted) EXPECT_EQ(rows, c.rows);
        else EXPECT_FALSE(problem.empty());
    }
}

// A headless run's clipboard holds only what the run copied: text that is no
// level is refused by the parser above; here, an empty clipboard.
TEST_F(LevelMaker, APasteOfNoLevelTextIsRefusedWithANotice) {
    Outcome outcome = Run(std::string(kIntoTheEditor) + "60 Command Paste\n70 Record\n");
    std::vector<std::string> notices = Notices(outcome);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "[\"Not pasted: the clipboard holds no level text\"]");
    EXPECT_EQ(outcome.cells, Run(std::string(kIntoTheEditor) + "70 Record\n").cells);
}

// The editor menu's "Full Save" at pass 80 (opened at 60), and the rating form from then on.
constexpr const char* kToTheForm = "60 5\n66 Down\n74 Down\n82 Down\n90 Down\n96 Action\n";

TEST_F(LevelMaker, ATypedNameIsTheFileName) {
    // Typed letters, a space, '-' and digits, then 2 by multi-tap left pending when Down leaves the field.
    Outcome outcome = Run(std::string(kIntoTheEditor) + kToTheForm +
                          "100 Type My Room-2 b\n104 2\n106 Down\n"
                          "110 Down\n112 Down\n114 Down\n116 Down\n118 Down\n120 Down\n122 Down\n124 Down\n"
                          "126 Down\n130 Action\n140 Record\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "levs/MyLevels/My Room-2 ba.lev"));
    EXPECT_EQ(ReadLines(folder / "levs/MyLevels/My Room-2 ba.lev").at(3), "My Room-2 ba");
    EXPECT_EQ(JsonNumber(outcome.state, "GameMode"), 9);
}

TEST_F(LevelMaker, AFullSaveOfAFaultyLevelWarnsFirst) {
    std::string toTheForm = std::string(kIntoTheEditor) + "58 RightTap 8 16\n" +  // the start erased
                            "60 5\n66 Down\n74 Down\n82 Down\n90 Down\n96 Action\n";
    Outcome warned = Run(toTheForm + "110 Record\n");
    EXPECT_EQ(JsonNumber(warned.state, "GameMode"), 11);
    std::vector<std::string> notices = Notices(warned);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "[\"This level has no start point: choose Full Save again to save it anyway\"]");
    Outcome saved = Run(toTheForm + "100 Action\n110 Record\n");
    EXPECT_EQ(JsonNumber(saved.state, "GameMode"), 13);
}

TEST_F(LevelMaker, AFullSavedLevelIsInTheChooserAtOnce) {
    // Saved as "ab"; the editor menu's "Main Menu"; Play; the next pack, MyLevels; its level; walk to the exit.
    Outcome outcome = Run(std::string(kIntoTheEditor) + kToTheForm +
                          "100 Type ab\n104 Down\n106 Down\n108 Down\n110 Down\n112 Down\n114 Down\n116 Down\n"
                          "118 Down\n120 Down\n122 Down\n130 Action\n"
                          "140 5\n146 Down\n154 Down\n162 Down\n170 Down\n178 Down\n186 Action\n"
                          "195 Action\n200 Down\n205 Action\n250-320 Right\n340 Record\n");
    bool completed = false;
    for (const auto& line : outcome.trace)
        completed = completed || (JsonNumber(line, "GameMode") == 7 && JsonNumber(line, "CurrentPack") == 2);
    EXPECT_TRUE(completed);
}

// Test-play from the editor: a tile placed, the block mark set and the palette
// turned first; the attempt ends three ways, and the editor is back as it was,
// its undo history too.
struct Attempt {
    const char* name;
    std::string prep;   // before the attempt, from pass 70
    std::string lines;  // from pass 80, the attempt's first; done by pass 400
};

class TestPlay : public LevelMaker, public ::testing::WithParamInterface<Attempt> {};

TEST_P(TestPlay, ReturnsToTheSameEditor) {
    std::string before =
        std::string(kIntoTheEditor) + "60 Tap 96 0\n62 Hover 48 48\n64 VolDown\n66 Wheel -1 0 0\n" + GetParam().prep;
    Outcome plain = Run(before + "420 Command Undo\n430 Record\n");
    Outcome played = Run(before + "78 Command TestPlay\n" + GetParam().lines + "420 Command Undo\n430 Record\n");
    bool playing = false;
    for (const auto& line : played.trace) playing = playing || JsonNumber(line, "GameMode") == 5;
    EXPECT_TRUE(playing);
    EXPECT_EQ(JsonNumber(played.state, "GameMode"), 9);
    for (const char* field : {"PlayerX", "PlayerY", "CameraX", "CameraY", "CameraFineX", "CameraFineY", "EditorTile",
                              "BlockMarkX", "BlockMarkY", "Lives", "LevelWidth", "LevelHeight"})
        EXPECT_EQ(JsonNumber(played.state, field), JsonNumber(plain.state, field)) << field;
    // The same cells, after the same undo of the last change made before the attempt.
    EXPECT_EQ(played.cells, plain.cells);
}

INSTANTIATE_TEST_SUITE_P(Ends, TestPlay,
                         ::testing::Values(Attempt{"Completed", "", "100-135 Right\n"},
                                           Attempt{"Back", "", "120 Right\n140 Back\n"},
                                           // A spike beside the start, walked into until the lives are gone.
                                           Attempt{"LivesLost", "70 8\n72 Tap 16 16\n", "100-169 Right\n"}),
                         [](const ::testing::TestParamInfo<Attempt>& a) { return std::string(a.param.name); });

TEST_F(LevelMaker, TheCheckKeySaysWhatIsWrong) {
    Outcome outcome = Run(std::string(kIntoTheEditor) + "60 Command Check\n61 4\n62 Tap 64 16\n64 Command Check\n70 Record\n");
    std::vector<std::string> notices = Notices(outcome);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], "[\"Check: 1 start point, 1 exit and 0 spheres, all within reach\"]");
    EXPECT_EQ(notices[1], "[\"Check: 2 start points\"]");
}
}  // namespace

namespace {
TEST(KeyScriptLines, PointerCommandAndTypeLines) {
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript("4 Tap 175 219\n5-6 Command Undo\n7 Wheel -2 0 0\n8 Type a b-1 \n9 Left\n", script, error))
        << error;
    std::vector<ScriptMessage> tap = script.MessagesAt(4);
    ASSERT_EQ(tap.size(), 2u);
    EXPECT_EQ(tap[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(tap[1].message, WM_LBUTTONUP);
    EXPECT_EQ(GET_X_LPARAM(tap[0].lParam), 175);
    EXPECT_EQ(GET_Y_LPARAM(tap[0].lParam), 219);
    for (int pass : {5, 6}) {
        ASSERT_EQ(script.MessagesAt(pass).size(), 1u);
        EXPECT_EQ(script.MessagesAt(pass)[0].wParam, static_cast<WPARAM>(CommandUndo));
    }
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(script.MessagesAt(7).at(0).wParam), -2 * WHEEL_DELTA);
    std::string typed;
    for (const auto& sent : script.MessagesAt(8)) typed += static_cast<char>(sent.wParam);
    EXPECT_EQ(typed, "a b-1 ");  // spaces are typed too, to the end of the line
    EXPECT_TRUE(script.MessagesAt(9).empty());
    EXPECT_EQ(script.KeysAt(9), std::vector<int>{VK_LEFT});
}

TEST(KeyScriptLines, MalformedLinesAreRefusedWithTheirNumber) {
    for (const auto& [text, said] : std::vector<std::pair<std::string, std::string>>{
             {"1 Left\n2 Tap 176 0\n", "line 2: Tap needs X from 0 to 175 and Y from 0 to 219"},
             {"3 Drag 5\n", "line 1: Drag needs X"},
             {"3 Press 5 5 5\n", "line 1: Press needs X"},
             {"3 Wheel 0 5 5\n", "line 1: Wheel needs N notches"},
             {"3 Wheel 101 5 5\n", "line 1: Wheel needs N notches"},
             {"3 Command Frobnicate\n", "line 1: Command needs one of Undo"},
             {"3 Command Undo Redo\n", "line 1: Command needs one of Undo"},
             {"3 Type\n", "line 1: Type needs text"},
             {"3 Type caf\xc3\xa9\n", "line 1: Type takes printable ASCII only"}}) {
        KeyScript script;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(text, script, error)) << text;
        EXPECT_EQ(error.rfind(said, 0), 0u) << error;
    }
}
}  // namespace
