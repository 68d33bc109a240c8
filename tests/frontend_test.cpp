// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The title and main menu, the pack chooser, pause, options and credits.
#include <cstring>
#include <filesystem>

#include "app/mode_loop.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "gfx/text.h"
#include "platform/api/display.h"
#include "platform/api/winuser.h"
#include "tests/support/cases.h"
#include "tests/support/play.h"

namespace {
using Keys = std::vector<int>;

std::string Level(int score, const std::string& name) {
    return "RuffFormat\n" + std::to_string(score) + "\nAnn\n" + name + "\n6\n3\nWWWWWW\nWS  xW\nWWWWWW\n";
}

class Front : public PlayTest {
protected:
    // Packs named by their level counts; the scan and the first title frame run.
    void Start(const std::vector<int>& packs) {
        std::filesystem::remove_all(folder / "levs/MyLevels");  // only these packs
        for (size_t p = 0; p < packs.size(); p++) {
            std::filesystem::create_directories(folder / ("levs/Pack" + std::to_string(p + 1)));
            for (int l = 1; l <= packs[p]; l++)
                WriteFile(folder / ("levs/Pack" + std::to_string(p + 1) + "/" + std::to_string(100 + l) + ".lev"),
                          Level(l, "Level " + std::to_string(l)));
        }
        Game.GameMode = ModeFindingLevels;
        Pass();
        ASSERT_EQ(Game.GameMode, ModeTitle);
        Pass();
    }
    // A key pressed for one frame, then a frame with nothing down.
    void Tap(const Keys& keys) {
        Pass(keys);
        Pass();
    }
};

TEST_F(Front, MainMenuCursorAndLatch) {
    Start({1});
    Passes(10, {VK_DOWN});
    EXPECT_EQ(Game.MenuCursor, 2);  // held: one move only
    Tap({VK_DOWN});
    Tap({VK_DOWN});
    Tap({VK_DOWN});
    Tap({VK_DOWN});
    EXPECT_EQ(Game.MenuCursor, 5);  // no wrap past "Quit"
    for (int i = 0; i < 6; i++) Tap({VK_UP});
    EXPECT_EQ(Game.MenuCursor, 1);  // nor past "Play"
    Tap({VK_DOWN});
    Pass({VK_UP, VK_RETURN});
    EXPECT_EQ(Game.MenuCursor, 1);  // Up moved; the action waits for the next press
    EXPECT_EQ(Game.TitlePage, 1);
    Pass();
    Pass({VK_RETURN});
    EXPECT_EQ(Game.TitlePage, 2);
    EXPECT_EQ(Game.Lives, 2);
}

TEST_F(Front, MenuItemsOpenTheirScreens) {
    Start({1});
    struct {
        int cursor, mode;
    } cases[] = {{3, ModeOptions}, {4, ModeCredits}};
    for (const auto& c : cases) {
        Game.MenuCursor = c.cursor;
        Game.GameMode = ModeTitle;
        Pass();
        Pass({VK_F1});
        EXPECT_EQ(Game.GameMode, c.mode);
        Pass({VK_ESCAPE});  // the credits leave on Back; the options ignore it
        Game.GameMode = ModeTitle;
        Pass();
    }
    Game.MenuCursor = 5;
    Pass({VK_RETURN});
    EXPECT_EQ(Game.QuitRequested, 1);
}

TEST_F(Front, TheTitleSongAndTheMusicOption) {
    Start({1});
    EXPECT_EQ(Songs(), "+ThemeA.xm");
    Game.MenuCursor = 3;
    Tap({VK_RETURN});
    ASSERT_EQ(Game.GameMode, ModeOptions);
    Game.MenuCursor = 2;
    Pass({VK_RETURN});
    EXPECT_EQ(Game.MusicOn, 0);
    EXPECT_EQ(Songs(), "+ThemeA.xm-ThemeA.xm");  // stopped in the same pass
    EXPECT_EQ(Game.MusicPlaying, 0);
    Passes(20);
    Pass({VK_RETURN});
    EXPECT_EQ(Game.MusicOn, 1);
    EXPECT_EQ(Songs(), "+ThemeA.xm-ThemeA.xm");  // nothing starts in the options
    Passes(20);
    Game.MenuCursor = 4;
    Pass({VK_RETURN});
    EXPECT_EQ(Game.GameMode, ModeTitle);
    EXPECT_EQ(Songs(), "+ThemeA.xm-ThemeA.xm+ThemeA.xm");  // the title starts it again at once
    EXPECT_EQ(Game.MenuCursor, 4);  // "Credits" highlighted
}

TEST_F(Front, DifficultyCyclesEveryTwentyFramesHeld) {
    Start({1});
    Game.MenuCursor = 3;
    Tap({VK_RETURN});
    ASSERT_EQ(Game.GameMode, ModeOptions);
    ASSERT_EQ(Game.MenuCursor, 3);  // "Difficulty : Normal" first
    std::vector<int> seen;
    for (int i = 0; i < 41; i++) {
        Pass({VK_RETURN});
        if (seen.empty() || seen.back() != Game.Difficulty) seen.push_back(Game.Difficulty);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    Pass();
    Pass({VK_RETURN});
    EXPECT_EQ(Game.Difficulty, 2);  // within 20 frames of the last change: nothing
}

// Opening the options with a press held as long as a person holds a key
// changes nothing; a press that begins in the menu acts.
struct OpeningPressCase {
    const char* name;
    int key;
    int passes;
};
void PrintTo(const OpeningPressCase& c, std::ostream* out) { *out << c.name; }
class OpeningPress : public Front, public ::testing::WithParamInterface<OpeningPressCase> {};

TEST_P(OpeningPress, OpensTheOptionsAndChangesNothing) {
    Start({1});
    Game.MenuCursor = 3;
    Passes(GetParam().passes, {GetParam().key});
    Pass();
    ASSERT_EQ(Game.GameMode, ModeOptions);
    EXPECT_EQ(Game.Difficulty, 2);
    EXPECT_EQ(Game.MusicOn, 1);
    Pass({GetParam().key});
    EXPECT_EQ(Game.Difficulty, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningPress,
    ::testing::Values(OpeningPressCase{.name = "ActionForTwoPasses", .key = VK_RETURN, .passes = 2},
                      OpeningPressCase{.name = "ActionForTwentyPasses", .key = VK_RETURN, .passes = 20},
                      OpeningPressCase{.name = "SoftOneForTwoPasses", .key = VK_F1, .passes = 2},
                      OpeningPressCase{.name = "SoftOneForTwentyPasses", .key = VK_F1, .passes = 20},
                      OpeningPressCase{.name = "ActionForLonger", .key = VK_RETURN, .passes = 250}),
    CaseName<OpeningPressCase>);

TEST_F(Front, PauseOpensOverNothingThenRemembers) {
    Start({1});
    Tap({VK_RETURN});  // Play
    Pass({VK_RETURN});  // start level 1
    Settle();
    Pass();
    Pass({VK_F8});
    ASSERT_EQ(Game.GameMode, ModePause);
    EXPECT_EQ(Game.MenuCursor, 1);  // the bar stands above "Continue"
    EXPECT_EQ(display::PixelRgb(100, 28), 0x00FB00u);
    Pass({VK_RETURN});
    EXPECT_EQ(Game.GameMode, ModePause);  // over no item, nothing is chosen
    Pass({VK_DOWN});
    EXPECT_EQ(Game.MenuCursor, 2);
    Passes(7);
    Pass({VK_RETURN});
    EXPECT_EQ(Game.GameMode, ModePlay);
    Pass();
    Pass({VK_F8});
    EXPECT_EQ(Game.MenuCursor, 2);  // reopens on "Continue"
    Passes(20, {VK_DOWN});
    EXPECT_EQ(Game.MenuCursor, 4);  // two steps, seven frames apart, then it stops
    Pass({VK_F1});
    EXPECT_EQ(Game.GameMode, ModeTitle);
    Pass();
    EXPECT_EQ(Game.MenuCursor, 4);
}

TEST_F(Front, ChooserWrapsWithinTheLevelsReached) {
    Start({10});
    WriteFile(folder / "levs/Pack1/inc.val", "3");
    Tap({VK_RETURN});  // first visit: pack 1, level 1
    EXPECT_EQ(Game.ShownPack, 1);
    EXPECT_EQ(Game.Levtop, 3);
    EXPECT_EQ(Game.LevelNumber, 1);
    EXPECT_STREQ(Game.LevelName, "Level 1\n");
    struct {
        Keys key;
        int want;
    } steps[] = {{{VK_RIGHT}, 2}, {{'6'}, 3}, {{VK_RIGHT}, 1}, {{VK_LEFT}, 3}, {{'4'}, 2}, {{'9'}, 1}, {{'3'}, 3}};
    for (const auto& step : steps) {
        Tap(step.key);
        EXPECT_EQ(Game.LevelNumber, step.want);
    }
    Pass();
    EXPECT_STREQ(Game.LevelName, "Level 3\n");
    Passes(5, {VK_RIGHT});
    EXPECT_EQ(Game.LevelNumber, 1);  // held: one step only
}

TEST_F(Front, ProgressBeyondThePackStopsAtItsSize) {
    Start({10});
    WriteFile(folder / "levs/Pack1/inc.val", "12");
    Tap({VK_RETURN});
    Tap({VK_LEFT});
    EXPECT_EQ(Game.LevelNumber, 10);
}

TEST_F(Front, PacksWrapAndTheNumberLagsOneFrame) {
    Start({2, 3, 1});
    Tap({VK_RETURN});
    Tap({VK_RIGHT});
    ASSERT_EQ(Game.LevelNumber, 1);  // progress 1 in a fresh pack: one level offered
    Pass({VK_UP});
    Pass();
    EXPECT_EQ(Game.CurrentPack, 3);  // Up on pack 1 gives the last
    Pass({VK_DOWN});
    Pass();
    EXPECT_EQ(Game.CurrentPack, 1);  // Down on the last gives pack 1
    Pass({VK_UP, VK_DOWN});
    EXPECT_EQ(Game.CurrentPack, 3);  // only Up acts
    Pass();
    EXPECT_TRUE(Shows("1", 84, 180));
    EXPECT_EQ(Game.LevelNumber, 1);
}

TEST_F(Front, TheNumberOnAPackChangeFrameIsThePreviousOne) {
    Start({5, 5});
    WriteFile(folder / "levs/Pack1/inc.val", "5");
    Tap({VK_RETURN});
    Tap({VK_LEFT});
    ASSERT_EQ(Game.LevelNumber, 5);
    Pass({VK_DOWN});  // the pack changes on the next frame
    Pass();
    EXPECT_EQ(Game.CurrentPack, 2);
    EXPECT_TRUE(Shows("5", 84, 180));                  // still the number before the change
    EXPECT_TRUE(Shows("Level 1\n", 4 * (22 - 8), 200));  // the name already of level 1
    Pass();
    EXPECT_TRUE(Shows("1", 84, 180));
}

TEST_F(Front, BackWithAnArrowDoesBoth) {
    Start({3, 3});
    Tap({VK_RETURN});
    Pass({VK_ESCAPE, VK_DOWN});
    EXPECT_EQ(Game.TitlePage, 1);
    EXPECT_EQ(Game.CurrentPack, 2);
    EXPECT_EQ(display::PixelRgb(100, 20 * Game.MenuCursor + 80), 0x00FB00u);  // the main menu drew in that frame
}

// A start key in a pack without levels (such as the empty MyLevels of a
// fresh install) does nothing; the game goes on.
TEST_F(Front, StartKeysInAnEmptyPackDoNothing) {
    Start({1, 0});
    Tap({VK_RETURN});
    Tap({VK_DOWN});
    ASSERT_EQ(Game.CurrentPack, 2);
    ASSERT_EQ(Game.levpaktot, 0);
    EXPECT_STREQ(Game.LevelName, "");  // not the name of the first pack's level
    for (int key : {VK_RETURN, VK_F1, VK_F2}) {
        Tap({key});
        EXPECT_EQ(Game.GameMode, ModeTitle) << key;
        EXPECT_EQ(Game.QuitRequested, 0) << key;
    }
    Tap({VK_UP});
    Pass({VK_RETURN});
    EXPECT_EQ(Game.GameMode, ModeLoadLevel);  // a pack with a level starts as before
}

TEST_F(Front, NoPacksAtAllStillRuns) {
    Start({});
    Tap({VK_RETURN});
    EXPECT_EQ(Game.TitlePage, 2);
    EXPECT_EQ(Game.CurrentPack, 1);
    EXPECT_EQ(Game.PackLogo, nullptr);
    Pass({VK_RETURN});
    Pass();
    EXPECT_EQ(Game.GameMode, ModeTitle);  // nothing to start: the chooser stays
    EXPECT_EQ(Game.QuitRequested, 0);
}

TEST_F(Front, CreditsScrollAndWrap) {
    Start({1});
    Game.MenuCursor = 4;
    Pass({VK_RETURN});
    ASSERT_EQ(Game.GameMode, ModeCredits);
    Pass();
    EXPECT_EQ(Game.CreditsScroll, 0);  // the first line at once at y 200
    EXPECT_TRUE(Shows("    MOXTREL MOBILE    ", 0, 200));
    int wrappedAt = -1;
    for (int frame = 2; frame <= 4000 && wrappedAt < 0; frame++) {
        Pass({VK_RETURN});  // Action does nothing here
        if (Game.CreditsScroll == 200) wrappedAt = frame;
    }
    EXPECT_EQ(wrappedAt, 3938);
    EXPECT_EQ(Game.GameMode, ModeCredits);
    Pass({VK_ESCAPE});
    EXPECT_EQ(Game.GameMode, ModeTitle);
    Pass();
    EXPECT_EQ(Game.CreditsScroll, 0);  // the title sends the next visit back to the top
    EXPECT_EQ(Game.MenuCursor, 4);
}
}  // namespace
