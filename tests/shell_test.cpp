// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The process frame, the window procedure and the mode loop's rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/mode_loop.h"
#include "app/shell.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "gfx/frame.h"
#include "platform/api/display.h"
#include "platform/api/winbase.h"
#include "platform/api/winuser.h"
#include "platform/headless/headless.h"
#include "platform/services/paths.h"
#include "tests/support/cases.h"
#include "tests/support/support.h"

namespace {
// Fixture for the tests below. Game and the held keys are shared by the whole process, so each
// test starts from a reset game and leaves no key down for the next one.
class Shell : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { HoldKeys({}); }
};

// One row of the end-of-attempt table: the first four numbers go into Game before a single pass,
// and the want fields are what Game must hold after it. levpaktot is the limit LevelNumber is held
// against: 3 of 10 moves on to 4, 10 of 10 goes to the title.
struct LevelRuleCase {
    const char* name;
    int mode, levelNumber, levpaktot, lives;
    int wantMode, wantLevel, wantLives;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelRuleCase; a failure then shows the case name instead of raw bytes.
void PrintTo(const LevelRuleCase& c, std::ostream* out) { *out << c.name; }

// Shell already brings in ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring a second Test base.
class EndOfAttempt : public Shell, public ::testing::WithParamInterface<LevelRuleCase> {};

TEST_P(EndOfAttempt, LevelAndLifeRules) {
    const auto& c = GetParam();
    Game.GameMode = c.mode;
    Game.LevelNumber = c.levelNumber;
    Game.levpaktot = c.levpaktot;
    Game.Lives = c.lives;
    // One pass both applies the rule and, when that leads to the title, runs the title too. That
    // is why a case starting with 0 lives ends with 2.
    ModeLoopPass();
    EXPECT_EQ(Game.GameMode, c.wantMode);
    EXPECT_EQ(Game.LevelNumber, c.wantLevel);
    EXPECT_EQ(Game.Lives, c.wantLives);
    // The title, reached in the same pass, releases the latch while no key is down.
    EXPECT_EQ(Game.KeyLatch, c.wantMode == ModeTitle ? 0 : 1);
}

// Lives counts the spares: a life lost with 1 left still retries and leaves 0, and only a loss at
// 0 ends the game.
INSTANTIATE_TEST_SUITE_P(
    Rules, EndOfAttempt,
    ::testing::Values(
        // completed: next level, or the title after the last one (or beyond it)
        LevelRuleCase{.name = "CompletedLoadsTheNextLevel", .mode = ModeLevelDone, .levelNumber = 3, .levpaktot = 10,
                      .lives = 2, .wantMode = ModeLoadLevel, .wantLevel = 4, .wantLives = 2},
        LevelRuleCase{.name = "CompletedLastLevelGoesToTheTitle", .mode = ModeLevelDone, .levelNumber = 10, .levpaktot = 10,
                      .lives = 2, .wantMode = ModeTitle, .wantLevel = 10, .wantLives = 2},
        LevelRuleCase{.name = "BeyondTheLastLevelTheTitleGivesTwoLives", .mode = ModeLevelDone, .levelNumber = 54321,
                      .levpaktot = 10, .lives = 1, .wantMode = ModeTitle, .wantLevel = 54321, .wantLives = 2},
        // lost a life: retry while lives remain, else the title with 2 again
        LevelRuleCase{.name = "LostLifeRetriesTheLevel", .mode = ModeLifeLost, .levelNumber = 3, .levpaktot = 10, .lives = 2,
                      .wantMode = ModeLoadLevel, .wantLevel = 3, .wantLives = 1},
        LevelRuleCase{.name = "LastSpareLifeRetriesToo", .mode = ModeLifeLost, .levelNumber = 3, .levpaktot = 10, .lives = 1,
                      .wantMode = ModeLoadLevel, .wantLevel = 3, .wantLives = 0},
        LevelRuleCase{.name = "NoLifeLeftGoesToTheTitle", .mode = ModeLifeLost, .levelNumber = 3, .levpaktot = 10, .lives = 0,
                      .wantMode = ModeTitle, .wantLevel = 3, .wantLives = 2}),
    CaseName<LevelRuleCase>);

TEST_F(Shell, TitlePageResetsOutsideTheTitle) {
    Game.TitlePage = 2;
    Game.GameMode = ModeTitle;
    ModeLoopPass();
    EXPECT_EQ(Game.TitlePage, 2);
    Game.GameMode = ModePlay;
    ModeLoopPass();
    EXPECT_EQ(Game.TitlePage, 1);
}

TEST_F(Shell, MusicKeySwitchesOncePerPressAndNotInTheEditor) {
    Game.GameMode = ModeTitle;
    HoldKeys({VK_F9});
    ModeLoopPass();
    EXPECT_EQ(Game.MusicOn, 0);
    ModeLoopPass();  // still held
    EXPECT_EQ(Game.MusicOn, 0);
    HoldKeys({});
    // This pass with no key down ends the first press; without it the next F9 would count as the
    // same hold and MusicOn would stay 0.
    ModeLoopPass();
    HoldKeys({VK_F9});
    ModeLoopPass();
    EXPECT_EQ(Game.MusicOn, 1);
    HoldKeys({});
    // Let go before the editor part, so that an unchanged MusicOn there comes from the editor rule
    // and not from a key still counted as held.
    ModeLoopPass();
    Game.GameMode = ModeEditor;
    HoldKeys({VK_F9});
    ModeLoopPass();
    EXPECT_EQ(Game.MusicOn, 1);
}

// The solver changes keys one at a time; a whole set held after them lets them go.
TEST_F(Shell, KeysHeldOneAtATimeAreLetGoWithTheRest) {
    // Only the high bit tells whether the key is down now; the low bit can report an earlier
    // press, so it is masked out.
    auto down = [](int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; };
    HoldKey(VK_UP, true);
    HoldKey(VK_LEFT, true);
    HoldKey(VK_UP, false);
    EXPECT_FALSE(down(VK_UP));
    EXPECT_TRUE(down(VK_LEFT));
    HoldKeys({VK_RIGHT});
    EXPECT_FALSE(down(VK_LEFT));
    EXPECT_TRUE(down(VK_RIGHT));
    // The empty set now meets a key already let go singly, which must stay up.
    HoldKey(VK_RIGHT, false);
    HoldKeys({});
    EXPECT_FALSE(down(VK_RIGHT));
}

TEST_F(Shell, MusicOffClearsThePlayingSong) {
    Game.GameMode = 3;
    Game.MusicPlaying = 2;
    Game.MusicOn = 0;
    ModeLoopPass();
    EXPECT_EQ(Game.MusicPlaying, 0);
}

// MusicPlaying is a song number, with 0 for none. Song 1 goes on into play but stops for loading
// and the editor; song 2 lasts through pause and loading but stops when a life is lost.
TEST_F(Shell, SongStopRules) {
    struct {
        int mode, playing, want;
    } cases[] = {{ModeLoadLevel, 1, 0}, {ModeEditor, 1, 0}, {ModePlay, 1, 1}, {ModeLifeLost, 2, 0},
                 {ModePause, 2, 2}, {ModeLoadLevel, 2, 2},
                 // the title, in the same pass, starts its own song after the game song stopped
                 {ModeTitle, 2, 1}, {ModeLevelDone, 2, 1}};
    for (const auto& c : cases) {
        Game.GameMode = c.mode;
        Game.MusicPlaying = c.playing;
        // Set again for every row, since a lost life takes one. With 0 lives the ModeLifeLost row
        // would reach the title in the same pass, which starts song 1 where 0 is expected.
        Game.Lives = 2;
        ModeLoopPass();
        // The message names the mode from the table because the pass may already have changed
        // Game.GameMode.
        EXPECT_EQ(Game.MusicPlaying, c.want) << "mode " << c.mode;
    }
}

// The key only raises the flag here; the window procedure acts on it at a later key-down.
TEST_F(Shell, RecordKeySetsQuitRequested) {
    Game.GameMode = 12;  // an unused mode runs only the key rules
    HoldKeys({VK_F10});
    ModeLoopPass();
    EXPECT_EQ(Game.QuitRequested, 1);
}

TEST_F(Shell, PassSleepsTenMilliseconds) {
    DWORD before = GetTickCount();
    ModeLoopPass();
    // The exact 10 needs a clock moved by the sleep alone, not by real time. The unsigned
    // difference stays right even if the tick count wraps.
    EXPECT_EQ(GetTickCount() - before, 10u);
}

TEST_F(Shell, ModeLoopEndsAtOnceWhenAlreadyStopped) {
    Game.GameThreadStop = 1;
    DWORD before = GetTickCount();
    EXPECT_EQ(ModeLoop(nullptr), 0u);
    // A pass would move the clock by 10, so an unchanged tick count shows that none ran.
    EXPECT_EQ(GetTickCount(), before);
}

// The window procedure: QuitRequested waits for the next key-down, and any
// number of end triggers shut down once.
class WindowProcedure : public Shell {
protected:
    void SetUp() override {
        // The override replaces the base version, so the game reset has to be called by hand.
        Shell::SetUp();
        RegisterMainWindowClass(nullptr, u"Test.Window");
        window = CreateWindowExW(0, u"Test.Window", u"t", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        // A fatal failure in SetUp keeps the test body from running with a null window.
        ASSERT_NE(window, nullptr);
    }
    HWND window = nullptr;
};

TEST_F(WindowProcedure, QuitRequestedActsAtTheNextKeyDown) {
    Game.QuitRequested = 1;
    MainWindowProc(window, WM_CLOSE + 1, 0, 0);  // other messages make no quit check
    EXPECT_EQ(Game.GameThreadStop, 0);
    MainWindowProc(window, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Game.GameThreadStop, 1);
}

TEST_F(WindowProcedure, SeveralTriggersShutDownOnce) {
    TempFolder folder;
    // Must come before InitGame, which opens the debug log in the folder of this path.
    paths::SetModulePath(folder / "moxtrel");
    InitGame(window);
    ASSERT_NE(Game.DebugLog, nullptr);
    Game.QuitRequested = 1;
    MainWindowProc(window, WM_KEYDOWN, VK_F10, 0);
    EXPECT_EQ(Game.DebugLog, nullptr);
    Game.DebugLog = reinterpret_cast<FILE*>(1);  // would crash if closed a second time
    MainWindowProc(window, WM_KILLFOCUS, 0, 0);
    MainWindowProc(window, WM_DESTROY, 0, 0);
    // Takes the false pointer away again, so nothing later treats it as an open file.
    Game.DebugLog = nullptr;
    MSG message;
    int closes = 0, quits = 0;
    // GetMessageW returns 0 for WM_QUIT; the comma expression then counts it and yields false,
    // which ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) || (quits++, false)) {
        if (message.message == WM_CLOSE) closes++;
        if (quits) break;
    }
    EXPECT_GE(closes, 1);
}

// Paths come from the program's own path; the log starts with its own path.
TEST_F(Shell, PathsFromTheProgramPath) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Storage Card/Game");
    paths::SetModulePath(folder / "Storage Card/Game/game.exe");
    InitGame(nullptr);
    std::string phone = folder.path();
    // The game's paths use backslashes throughout, so the host's temporary folder is rewritten the
    // same way before comparing.
    std::replace(phone.begin(), phone.end(), '/', '\\');
    EXPECT_EQ(std::string(Game.ProgramFolder), phone + "\\Storage Card\\Game\\");
    EXPECT_EQ(std::string(Game.LevelIndexPath), phone + "\\Storage Card\\Game\\levs\\LevelList.txt");
    EXPECT_EQ(std::string(Game.MyLevelsFolder), phone + "\\Storage Card\\Game\\levs\\MyLevels\\");
    // Closing writes out what is still buffered; read before that, the file could lack its text.
    std::fclose(Game.DebugLog);
    Game.DebugLog = nullptr;
    EXPECT_EQ(ReadFile(folder / "Storage Card/Game/debuglog.txt"), phone + "\\Storage Card\\Game\\debuglog.txt");
}

TEST_F(Shell, WithoutTheGameApiNothingGetsPixels) {
    TempFolder folder;
    paths::SetModulePath(folder / "moxtrel");
    display::SetUnavailable(true);
    RegisterMainWindowClass(nullptr, u"Test.Window");
    HWND window = CreateWindowExW(0, u"Test.Window", u"t", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    InitGame(window);
    // The switch is shared by the process, so it is put back as soon as InitGame has met the
    // missing display.
    display::SetUnavailable(false);
    EXPECT_EQ(Game.BlankFrame.Origin, nullptr);
    EXPECT_EQ(Game.BackBuffer.Origin, nullptr);
    // Nothing is compared after these two calls: with null Origins they must simply return without
    // touching pixels.
    ClearFrame();
    PresentFrame();
    std::fclose(Game.DebugLog);
    Game.DebugLog = nullptr;
}

// CP_ACP has to act as UTF-8 here: C3 A4 becomes the single unit U+00E4, and E2 82 AC becomes
// U+20AC. The length of -1 converts the closing zero too, so both buffers end as strings.
TEST(CodePage, PathsRoundTrip) {
    const char* path = "\\Storage Card\\Spiel\xC3\xA4\\\xE2\x82\xAC\\game.exe";
    WCHAR wide[255];
    ASSERT_GT(MultiByteToWideChar(CP_ACP, 0, path, -1, wide, 255), 0);
    char back[255];
    ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, wide, -1, back, 255, nullptr, nullptr), 0);
    EXPECT_STREQ(back, path);
    // Index 19 follows from the units before it: a backslash, 12 for the card folder, another
    // backslash and 5 letters fill 0 to 18.
    EXPECT_EQ(wide[19], u'\u00E4');
}
}  // namespace
