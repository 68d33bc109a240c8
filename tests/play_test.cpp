// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Play: the opening scroll, the player's movement, the mechanisms and the creatures.
#include "core/game_modes.h"
#include "core/game_state.h"
#include "level/tiles.h"
#include "platform/api/display.h"
#include "platform/api/winuser.h"
#include "tests/support/cases.h"
#include "tests/support/play.h"

namespace {
using Keys = std::vector<int>;
const Keys kRight = {VK_RIGHT}, kLeft = {VK_LEFT}, kUp = {VK_UP}, kDown = {VK_DOWN};

// A corridor: walls round a floor, the player in column 2.
const std::vector<std::string> kCorridor = {
    "WWWWWWWWWWWWWWWWWWWW",
    "W                  W",
    "W S                W",
    "WWWWWWWWWWWWWWWWWWWW",
};

class Play : public PlayTest {
protected:
    // Steps made one press at a time: a frame with no key, then one with the keys.
    void Steps(int count, const Keys& keys) {
        for (int i = 0; i < count; i++) {
            Pass();
            Pass(keys);
        }
    }
};

TEST_F(Play, TheViewScrollsInBeforeAnythingMoves) {
    Load(kCorridor);
    EXPECT_EQ(Game.CameraX, -27);
    int settledAt = -1, movedAt = -1;
    for (int pass = 1; pass <= 40 && movedAt < 0; pass++) {
        Pass({VK_RIGHT, VK_F8});
        EXPECT_NE(Game.GameMode, ModePause) << "no pause before the view settles";
        if (settledAt < 0 && Game.ViewSettled == 1) settledAt = pass;
        if (Game.PlayerX != 2) movedAt = pass;
    }
    EXPECT_EQ(settledAt, 28);  // 27 frames of scrolling from column -27 to 0
    EXPECT_EQ(movedAt, 29);    // keys act from the frame after
    EXPECT_EQ(Game.CameraX, 0);
}

TEST_F(Play, ATravelatorCarriesThePlayerDuringTheScroll) {
    Load({"            ", " S          ", " >>>>>>>>>> "});
    Passes(27);
    EXPECT_EQ(Game.ViewSettled, 0);
    EXPECT_EQ(Game.PlayerX, 4);  // a step at once, then one every 90 ms
}

TEST_F(Play, BannerAndLives) {
    Load(kCorridor);
    Passes(12);
    EXPECT_EQ(Game.NameBannerX, 2);  // drawn at x 0 so far
    Passes(161);
    EXPECT_EQ(Game.NameBannerX, -642);
    Pass();
    EXPECT_EQ(Game.NameBannerX, -642);  // no longer drawn or moved
    // Two lives: icons at x 0 and 8 on row 208, nothing at 16.
    auto lit = [](int x) {
        bool any = false;
        for (int dx = 0; dx < 8; dx++)
            for (int y = 208; y < 216; y++) any |= display::PixelRgb(x + dx, y) != 0;
        return any;
    };
    EXPECT_TRUE(lit(0));
    EXPECT_TRUE(lit(8));
    EXPECT_FALSE(lit(16));
    Game.Lives = 0;
    Pass();
    EXPECT_FALSE(lit(0));
}

TEST_F(Play, HeldKeysStepEverySevenFramesTapsEveryPress) {
    Load(kCorridor);
    Settle();
    std::vector<int> stepped;
    for (int frame = 1; frame <= 15; frame++) {
        int x = Game.PlayerX;
        Pass(kRight);
        if (Game.PlayerX != x) stepped.push_back(frame);
    }
    EXPECT_EQ(stepped, (std::vector<int>{1, 8, 15}));
    int x = Game.PlayerX;
    Steps(3, kRight);
    EXPECT_EQ(Game.PlayerX, x + 3);
}

TEST_F(Play, TheLevelsEdgeColumns) {
    Load({"      ", " S    ", "111111"});
    Settle();
    Pass(kLeft);
    EXPECT_EQ(Game.PlayerX, 1);  // never left of column 1
    int furthest = 0;
    for (int i = 0; i < 60; i++) {
        Pass();
        Pass(kRight);
        furthest = std::max(furthest, Game.PlayerX);
    }
    EXPECT_EQ(furthest, 6);  // one column beyond the level's last
}

TEST_F(Play, ClimbingAndItsStops) {
    Load({"          ", "    W     ", "    3  3  ", "    3  3  ", " S  3  3  ", "WWWWWWWWWW"});
    Settle();
    Passes(3, kRight);
    Pass();
    Pass(kRight);
    Pass();
    Pass(kRight);
    ASSERT_EQ(Game.PlayerX, 4);
    Steps(10, kUp);
    EXPECT_EQ(Game.PlayerY, 2);  // stopped below the wall; no jump into it either
    EXPECT_EQ(Game.JumpStart, 0);
    Steps(10, kDown);
    EXPECT_EQ(Game.PlayerY, 4);  // down to the floor, and no further
    Steps(3, kRight);
    ASSERT_EQ(Game.PlayerX, 7);
    Steps(10, kUp);
    EXPECT_EQ(Game.PlayerY, 1);  // on top of the ladder, held by it
    Passes(20);
    EXPECT_EQ(Game.PlayerY, 1);
}

struct HangCase {
    const char* name;
    int difficulty, framesUp;
};
void PrintTo(const HangCase& c, std::ostream* out) { *out << c.name; }
class Jumps : public PlayTest, public ::testing::WithParamInterface<HangCase> {};

TEST_P(Jumps, HangTimeFollowsTheDifficulty) {
    Game.Difficulty = GetParam().difficulty;
    Load(kCorridor);
    Settle();
    auto sounds = Pass(kUp);
    EXPECT_EQ(sounds, (std::vector<std::string>{"jump.wav"}));
    ASSERT_EQ(Game.PlayerY, 1);
    int up = 1;
    while (up < 200) {
        Pass();
        if (Game.PlayerY != 1) break;
        up++;
    }
    EXPECT_EQ(up, GetParam().framesUp);
    EXPECT_EQ(Game.PlayerY, 2);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, Jumps,
                         ::testing::Values(HangCase{"Easy", 1, 77}, HangCase{"Normal", 2, 52}, HangCase{"Hard", 3, 32},
                                           HangCase{"OutOfRangeHangsAsNormal", 7, 52}),
                         CaseName<HangCase>);

TEST_F(Play, JumpsIntoAPlatformDiagonallyAndBothWays) {
    Load({"          ", "   1      ", "   S      ", "WWWWWWWWWW"});
    Settle();
    Pass(kUp);
    EXPECT_EQ(Game.PlayerY, 1);  // into the platform's cell above
    Passes(60);
    EXPECT_EQ(Game.PlayerY, 2);  // and back down when the hang ends
    Pass({VK_UP, VK_RIGHT});
    EXPECT_EQ(Game.PlayerY, 1);
    EXPECT_EQ(Game.PlayerX, 4);
    Passes(60);
    Pass({VK_LEFT, VK_RIGHT});
    EXPECT_EQ(Game.PlayerX, 4);  // right, then left again
    EXPECT_EQ(Game.PrevCellX, 5);
}

TEST_F(Play, FallingARowAFrameAndOutOfTheLevel) {
    Load({"  S  ", "     ", "     "});
    Settle();
    std::vector<int> rows;
    for (int i = 0; i < 4; i++) {
        Pass();
        rows.push_back(Game.PlayerY);
    }
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Game.GameMode, ModePlay);
    Pass();
    EXPECT_EQ(Game.GameMode, ModeLifeLost);  // found in the frame after his row passed the level's last
    auto sounds = Pass();
    EXPECT_EQ(sounds, (std::vector<std::string>{"Death.wav"}));
    EXPECT_EQ(Game.Lives, 1);
    EXPECT_EQ(Game.GameMode, ModePlay);  // reloaded in the same pass
    EXPECT_EQ(Game.PlayerY, 0);
}

TEST_F(Play, ASpikeIsFoundByTheNextFrame) {
    Load({"WWWWWW", "W SA W", "WWWWWW"});
    Settle();
    auto lives = Game.Lives;
    Pass(kRight);
    EXPECT_EQ(Game.PlayerX, 3);
    EXPECT_EQ(Game.Lives, lives);
    Pass();
    EXPECT_EQ(Game.GameMode, ModeLifeLost);
    Pass();
    EXPECT_EQ(Game.Lives, lives - 1);  // the life rule took a life and reloaded
}

TEST_F(Play, WaterSinksEveryNineteenFramesAndCanBeJumpedOff) {
    Load({"     ", " S   ", " ~   ", " ~   ", " ~   ", "WWWWW"});
    Settle();
    std::vector<int> changes;
    int y = Game.PlayerY;
    for (int frame = 0; frame < 80; frame++) {
        Pass();
        if (Game.PlayerY != y) changes.push_back(frame), y = Game.PlayerY;
    }
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(changes[2] - changes[1], 19);
    EXPECT_EQ(Game.PlayerY, 4);
    Pass(kUp);
    EXPECT_EQ(Game.PlayerY, 3);  // jumped off the water below
}

TEST_F(Play, TwoRedTeleportersSendBackAndForth) {
    std::vector<std::string> rows(12, "            ");
    rows[3][9] = 'H';
    rows[4][9] = 'W';
    rows[4][8] = 'W';
    rows[10][5] = 'H';
    rows[10][4] = 'S';
    rows[11] = "WWWWWWWWWWWW";
    Load(rows);
    Settle();
    Pass(kRight);
    EXPECT_EQ(Game.PlayerX, 5);
    auto sounds = Pass();
    EXPECT_EQ(sounds, (std::vector<std::string>{"beam.wav"}));
    EXPECT_EQ(Game.PlayerX, 9);
    EXPECT_EQ(Game.PlayerY, 3);
    Pass(kLeft);
    Pass();
    Pass(kRight);
    Pass();
    EXPECT_EQ(Game.PlayerX, 5);  // round the end of the grid to the first
    EXPECT_EQ(Game.PlayerY, 10);
}

TEST_F(Play, ThreeTeleportersGoRoundAndALoneOneStays) {
    Load({"          ", " SH H H   ", "WWWWWWWWWW"});
    Settle();
    Pass(kRight);
    Pass();
    EXPECT_EQ(Game.PlayerX, 4);
    // Off the teleporter and back onto it: on to the next one, and round to the first.
    for (int next : {6, 2}) {
        Pass(kLeft);
        Pass();
        Pass(kRight);
        Pass();
        EXPECT_EQ(Game.PlayerX, next);
    }

    Load({"          ", " SJ       ", "WWWWWWWWWW"});
    Settle();
    Pass(kRight);
    auto sounds = Pass();
    EXPECT_EQ(sounds, (std::vector<std::string>{"beam.wav"}));
    EXPECT_EQ(Game.PlayerX, 2);
}

TEST_F(Play, CollapsingFloorsWearAwayOverTwoCrossings) {
    Load({"          ", " S       W", "W-------WW"});
    Settle();
    Steps(3, kRight);  // over columns 1 to 3, now on 4
    Pass();
    EXPECT_EQ(Cell(1, 2), TileCollapse1);
    EXPECT_EQ(Cell(3, 2), TileCollapse1);
    EXPECT_EQ(Cell(4, 2), TileCollapse2);  // one cell behind the player at a time
    Steps(2, kLeft);
    Pass();
    EXPECT_EQ(Cell(4, 2), TileCollapse1);
    EXPECT_EQ(Cell(3, 2), TileEmpty);  // the second crossing removes it
    EXPECT_EQ(Cell(2, 2), TileCollapse1);  // the player stands on it still
}

TEST_F(Play, AClikWallShutsBehindThePlayer) {
    Load({"       ", " Sc    ", "WWWWWWW"});
    Settle();
    Pass(kRight);
    Pass();
    EXPECT_EQ(Cell(2, 1), TileClikWall);
    Pass(kRight);
    Pass();
    EXPECT_EQ(Cell(2, 1), TileClikWallShut);
    Pass(kLeft);
    EXPECT_EQ(Game.PlayerX, 3);  // solid now
}

TEST_F(Play, SeeSawsTiltAndFlatten) {
    Load({"        ", " S9     ", "WWWWWWWW"});
    Settle();
    Pass(kRight);
    Pass();
    Pass(kRight);
    Pass();
    EXPECT_EQ(Cell(2, 1), TileSeeSawLeftUp);  // went right off it
    Pass(kLeft);
    EXPECT_EQ(Game.PlayerX, 2);  // from its right side it can be entered
    Pass();
    EXPECT_EQ(Cell(2, 1), TileSeeSawFlat);  // entering flattens it
    Pass(kLeft);
    Pass();
    EXPECT_EQ(Cell(2, 1), TileSeeSawRightUp);  // went left off it
}

TEST_F(Play, TiltedSeeSawsBlockOneSide) {
    struct {
        std::vector<std::string> rows;
        Keys step;
    } cases[] = {
        {{"        ", " S9 )  ", "WWWWWWWW"}, kRight},  // a step right into ')' is refused
        {{"        ", "  ( S   ", "WWWWWWWW"}, kLeft},   // a step left into '(' is refused
    };
    for (const auto& c : cases) {
        Load(c.rows);
        Settle();
        Steps(3, c.step);
        EXPECT_EQ(Game.PlayerX, 3) << c.rows[1];
    }
}

TEST_F(Play, LiftsAndSlides) {
    Load({"        ", "   1    ", "   ^    ", "   ^    ", " S ^    ", "WWWWWWWW"});
    Settle();
    Pass(kRight);
    Pass();
    Pass(kRight);
    ASSERT_EQ(Game.PlayerX, 3);
    Passes(40);
    EXPECT_EQ(Game.PlayerY, 1);  // up the lift's column and onto its top... into the platform
    Load({"        ", " S      ", " W\\     ", "   \\    ", "    \\   ", "WWWWWWWW"});
    Settle();
    Pass(kRight);
    Passes(60);
    EXPECT_EQ(Game.PlayerX, 5);  // down the diagonal and pushed off its end
    EXPECT_EQ(Game.PlayerY, 4);
}

TEST_F(Play, DoorSwitchesAndFloorSwitches) {
    Load({"          ", " SeEDd!\"Qq", "WWWWWWWWWW"});
    Settle();
    Pass(kRight);
    auto sounds = Pass();
    EXPECT_EQ(sounds, (std::vector<std::string>{"click.wav"}));
    EXPECT_EQ(Cell(2, 1), TileDoorSwitchOff);
    EXPECT_EQ(Cell(3, 1), TileDoorSwitchOn);
    EXPECT_EQ(Cell(4, 1), TileDoorOpen);
    EXPECT_EQ(Cell(5, 1), TileDoorClosed);
    EXPECT_EQ(Cell(6, 1), TileFlipFloor);  // floor switches did nothing yet
    Pass(kRight);
    Pass();
    EXPECT_EQ(Cell(3, 1), TileDoorSwitchOff);  // the second switch, turned on by the first, toggles back
    EXPECT_EQ(Cell(2, 1), TileDoorSwitchOn);
    EXPECT_EQ(Cell(4, 1), TileDoorClosed);
    Pass(kRight);
    Pass();
    EXPECT_EQ(Cell(4, 1), TileDoorClosed);  // a closed door is solid: no step into it
    Load({"          ", " Sq!\"Q    ", "WWWWWWWWWW"});
    Settle();
    Pass(kRight);
    Pass();
    EXPECT_EQ(Cell(2, 1), TileFloorSwitchOff);
    EXPECT_EQ(Cell(3, 1), TileFlipSlide);
    EXPECT_EQ(Cell(4, 1), TileFlipFloor);
    EXPECT_EQ(Cell(5, 1), TileFloorSwitchOn);
}

TEST_F(Play, ExitsOpenWhenEverySphereIsTaken) {
    Load({"        ", " S2 X   ", "WWWWWWWW"});
    Settle();
    EXPECT_EQ(Cell(4, 1), TileExitClosed);
    Pass(kRight);
    auto sounds = Pass();
    EXPECT_EQ(sounds, (std::vector<std::string>{"Pickup.wav"}));
    EXPECT_EQ(Game.SpheresTaken, 1);
    EXPECT_EQ(Cell(4, 1), TileExitOpen);
    Pass(kRight);
    Pass();
    Pass(kRight);
    EXPECT_EQ(Game.PlayerX, 4);
    Pass();
    EXPECT_EQ(Game.GameMode, ModeLevelDone);
    auto done = Pass();
    EXPECT_EQ(done, (std::vector<std::string>{"Level Complete.wav"}));
    Load({"        ", " S X    ", "WWWWWWWW"});
    Pass();
    EXPECT_EQ(Cell(3, 1), TileExitOpen);  // no spheres: open on the first frame
}

TEST_F(Play, RocksRollFallAndPressSwitches) {
    Load({"              ", " So     W     ", "WWWWWWWWWWWWWW"});
    Settle();
    Pass(kRight);  // into the rock's cell: it takes the player's direction
    Passes(150);
    EXPECT_EQ(Game.Movers[1].x, 7);  // rolled to the wall
    EXPECT_EQ(Game.Movers[1].dx, 0);
    Load({"            ", " So         ", "WWWW        ", "       e  DW", "WWWWWWWWWWWW"});
    Settle();
    Pass(kRight);
    Passes(300);
    EXPECT_EQ(Game.Movers[1].y, 3);  // off the ledge, falling with its direction
    EXPECT_EQ(Cell(10, 3), TileDoorOpen);  // it rolled onto the switch and pressed it
    EXPECT_EQ(Cell(7, 3), TileDoorSwitchOff);
    EXPECT_EQ(Game.Movers[1].x, 10);  // through the opened door to the wall
}

TEST_F(Play, BatsTurnAtWallsAndSwingAtTheEdge) {
    Load({"WWWWWWW", "W     W", "W s   W", "W     W", "WWWWWWW", " S     "});
    Settle();
    std::vector<int> xs;
    for (int i = 0; i < 200; i++) {
        Pass();
        if (xs.empty() || xs.back() != Game.Movers[1].x) xs.push_back(Game.Movers[1].x);
    }
    for (int x : xs) {
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 5);
    }
    Load({"    ", " s  ", "    ", "    ", "S   "});
    Settle();
    Game.Movers[1].dx = -1;
    std::vector<int> columns;
    for (int i = 0; i < 120; i++) {
        int x = Game.Movers[1].x;
        Pass();
        if (Game.Movers[1].x != x) columns.push_back(Game.Movers[1].x);
    }
    ASSERT_GE(columns.size(), 4u);
    EXPECT_EQ(std::vector<int>(columns.begin(), columns.begin() + 4), (std::vector<int>{0, 1, 2, 1}));
}

TEST_F(Play, ABatReachingThePlayerTakesALife) {
    Load({"WWWWW", "W s W", "W   W", "WWWWW", "  S  "});
    Settle();
    Game.PlayerX = 3;
    Game.PlayerY = 2;
    int lives = Game.Lives;
    for (int i = 0; i < 40 && Game.Lives == lives; i++) Pass();
    EXPECT_EQ(Game.Lives, lives - 1);
}

struct DelayCase {
    const char* name;
    int difficulty, passesPerStep;
};
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }
class MoverDelay : public PlayTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(MoverDelay, StepsFollowTheDifficulty) {
    Game.Difficulty = GetParam().difficulty;
    Load({"W                                       W", "W  s                                    W",
          "W                                       W", "W S                                     W",
          "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"});
    Settle();
    Pass();  // the first update always steps
    std::vector<int> steps;
    for (int i = 1; i <= 100; i++) {
        int x = Game.Movers[1].x;
        Pass();
        if (Game.Movers[1].x != x) steps.push_back(i);
    }
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[1] - steps[0], GetParam().passesPerStep);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, MoverDelay,
                         ::testing::Values(DelayCase{"Easy", 1, 21}, DelayCase{"Normal", 2, 13},
                                           DelayCase{"Hard", 3, 8}),
                         CaseName<DelayCase>);

TEST_F(Play, TheGameSongStartsOnceTheViewSettles) {
    Load(kCorridor);
    Passes(27);
    EXPECT_EQ(Songs(), "");
    Pass();  // the view settles at the end of this frame
    EXPECT_EQ(Songs(), "");
    Pass();
    EXPECT_EQ(Songs(), "+ThemeB.xm");
    EXPECT_EQ(Game.MusicPlaying, 2);
}

TEST_F(Play, StarPausesUnlessSteppingSideways) {
    Load(kCorridor);
    Settle();
    Pass({VK_F8, VK_RIGHT});
    EXPECT_EQ(Game.GameMode, ModePlay);
    Pass({VK_F8});
    EXPECT_EQ(Game.GameMode, ModePause);
}
}  // namespace
