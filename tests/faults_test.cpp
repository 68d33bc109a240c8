// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Failing files, through the platform's stream calls: every open for writing,
// write, close and rename of one piece of work (the scan that writes the
// index, the progress file, "Save Temp", the full save, the debug log of all
// of them) fails in turn, at each call. After each, every file is as it was
// before or as the work leaves it when nothing fails, never cut short or half
// written; the game goes on; and the failure is said: on stderr in one line,
// and in the debug log when the log itself is not what failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/shell.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "editor/editor_menu.h"
#include "editor/rating_form.h"
#include "frontend/finding_levels.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/api/crt.h"
#include "platform/api/winuser.h"
#include "platform/headless/headless.h"
#include "platform/services/paths.h"
#include "store/debug_log.h"
#include "store/level_file.h"
#include "store/level_index.h"
#include "store/progress.h"
#include "tests/support/cases.h"
#include "tests/support/support.h"

namespace {
using Files = std::map<std::string, std::string>;

std::string Level(int score, const std::string& name) {
    return "RuffFormat\n" + std::to_string(score) + "\nAnn\n" + name + "\n24\n29\n" + std::string(29, '\n');
}

// The game started on the fixture, as far as the title: log, index, paths.
void StartUp() {
    InitGame(nullptr);
    FindingLevelsFrame();
}

// The editor over its working copy, with a wall drawn in that is not saved yet.
void InTheEditor() {
    StartUp();
    Game.EditorActive = 1;
    Game.LevelNumber = EditorLevelNumber;
    LoadLevel();
    for (int x = 3; x < 20; x++) Game.LevelCells[CellIndex(x, 20)] = TileWall;
    Game.EditorActive = 1;
    HoldKeys({VK_RETURN});
}

struct Work {
    const char* name;
    void (*prepare)();  // not counted
    void (*act)();      // whose calls fail in turn
    bool inTheEditor;   // a save: the game goes on in the editor with the level as it was
};
void PrintTo(const Work& work, std::ostream* out) { *out << work.name; }

const Work kWork[] = {
    {"StartUpAndScan", [] {}, StartUp, false},
    {"Progress",
     [] {
         StartUp();
         Game.CurrentPack = 2;  // after MyLevels
         LookUpLevel(Game.CurrentPack, 1);
         ReadProgress();
         Game.LevelNumber = 2;  // above the progress: raised and written before the level is opened
     },
     LoadLevel, false},
    {"SaveTemp",
     [] {
         InTheEditor();
         Game.GameMode = ModeEditorMenu;
         Game.MenuCursor = 3;
     },
     EditorMenuFrame, true},
    {"FullSave",
     [] {
         InTheEditor();
         Game.GameMode = ModeRating;
         std::snprintf(Game.LevelName, sizeof(Game.LevelName), "Cave");
         Game.MenuCursor = 11;  // "DONE"
     },
     RatingFormFrame, true},
    {"LogClosed", StartUp, CloseDebugLog, false},
};

struct Call {
    ce::FileCall call;
    const char* name;
};
constexpr Call kCalls[] = {{ce::FileCall::Open, "open"},
                           {ce::FileCall::Write, "write"},
                           {ce::FileCall::Close, "close"},
                           {ce::FileCall::Rename, "rename"}};

class FailingFiles : public ::testing::TestWithParam<Work> {
protected:
    void TearDown() override {
        ce::FailCall(ce::FileCall::Open, 0);
        ResetGame();
    }

    // A fresh program folder, always at the same path so that the files
    // (the index names its paths) compare between runs.
    void Fresh() {
        ResetGame();
        std::filesystem::remove_all(root);
        WriteFile(root + "/levs/Pack/1.lev", Level(10, "One"));
        WriteFile(root + "/levs/Pack/2.lev", Level(20, "Two"));
        WriteFile(root + "/levs/Pack/inc.val", "1");
        WriteFile(root + "/levs/LevelList.txt", "[NEXT]\nOld\nC:\\old\\\n[Sort]\n[Total]\n0\n");
        WriteFile(root + "/levs/MyLevels/Editmode.txt", Level(0, ""));
        WriteFile(root + "/levs/MyLevels/Cave.lev", Level(5, "Cave"));
        paths::SetModulePath(root + "/moxtrel");
        GetParam().prepare();
    }

    // Every file but the log.
    Files Snapshot() {
        Files files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().filename() != "debuglog.txt")
                files[entry.path().string().substr(root.size())] = ReadFile(entry.path().string());
        return files;
    }

    std::string Log() {
        if (Game.DebugLog) std::fflush(Game.DebugLog);
        return ReadFile(root + "/debuglog.txt");
    }

    // Runs the work with the nth call of a kind failing (0: none); stderr as it was written.
    std::string Run(ce::FileCall call, long nth) {
        Fresh();
        cells.assign(Game.LevelCells, Game.LevelCells + kGridCells);
        ce::FailCall(call, nth);
        ::testing::internal::CaptureStderr();
        GetParam().act();
        std::string errors = ::testing::internal::GetCapturedStderr();
        counted = ce::CallsCounted();
        ce::FailCall(call, 0);
        return errors;
    }

    TempFolder top;
    std::string root = top / "root";
    std::vector<int> cells;
    long counted = 0;
};

TEST_P(FailingFiles, EachCallInTurn) {
    Fresh();
    const Files before = Snapshot();
    int failures = 0;
    for (const Call& kind : kCalls) {
        ASSERT_EQ(Run(kind.call, 0), "");
        const Files after = Snapshot();
        const std::string cleanLog = Log();
        const long calls = counted;

        for (long nth = 1; nth <= calls; nth++) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(nth) + " of " + std::to_string(calls));
            std::string errors = Run(kind.call, nth);
            failures++;
            EXPECT_EQ(Game.QuitRequested, 0);
            if (GetParam().inTheEditor) {
                EXPECT_EQ(Game.GameMode, ModeEditor);
                EXPECT_EQ(std::vector<int>(Game.LevelCells, Game.LevelCells + kGridCells), cells);
            }

            // Each file as before or as after, and nothing else left behind.
            Files now = Snapshot();
            std::string keptOld;
            for (const auto& [name, text] : now) {
                bool wasThere = before.count(name) > 0, isAfter = after.count(name) && after.at(name) == text;
                EXPECT_TRUE(isAfter || (wasThere && before.at(name) == text)) << name << " is\n" << text;
                if (!isAfter) keptOld = name;
            }
            for (const auto& entry : after) EXPECT_TRUE(now.count(entry.first)) << entry.first << " is gone";

            // A failure that changed nothing is silent; any other is one line.
            if (errors.empty()) {
                EXPECT_TRUE(keptOld.empty());
                EXPECT_EQ(Log(), cleanLog);
                continue;
            }
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
            if (!keptOld.empty()) {
                std::string reason = ": not written (";
                EXPECT_EQ(errors.rfind("moxtrel: " + root + keptOld + reason, 0), 0u) << errors;
                EXPECT_NE(Log().find(PhonePath(root + keptOld) + " :" + reason.substr(1)), std::string::npos);
            } else {
                // Every file as after: the debug log failed, or the index that a Full
                // Save makes again (for the chooser to list the level) came out the same.
                bool logOrIndex = errors.rfind("moxtrel: " + root + "/debuglog.txt: not written", 0) == 0 ||
                                  errors.rfind("moxtrel: " + root + "/levs/LevelList.txt: not written", 0) == 0;
                EXPECT_TRUE(logOrIndex) << errors;
            }
            if (keptOld == "/levs/LevelList.txt") {
                LookUpLevel(2, 1);  // the index made is read all the same
                EXPECT_EQ(std::string(Game.LevelPath), PhonePath(root) + "\\levs\\Pack\\1.lev");
            }
        }
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Work, FailingFiles, ::testing::ValuesIn(kWork), CaseName<Work>);
}  // namespace
