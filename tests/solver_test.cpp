// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level solver: shortest solutions that replay, best-first solutions of
// big levels, searches that end without one, the compact state key, and the
// solve command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <set>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "level/grid.h"
#include "platform/api/winuser.h"
#include "platform/headless/headless.h"
#include "platform/services/key_states.h"
#include "tests/support/support.h"
#include "tools/distances.h"
#include "tools/open_queue.h"
#include "tools/solver.h"
#include "tools/state_codec.h"
#include "tools/state_store.h"

namespace {

std::string Level(const std::vector<std::string>& rows) {
    std::string text = "RuffFormat\n0\nAnn\nTest\n" + std::to_string(rows[0].size()) + "\n" + std::to_string(rows.size()) + "\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

// Plays the keys from a fresh load: true when the last pass, and no earlier one, completes the level.
bool Replays(const std::string& level, const std::vector<std::vector<int>>& keys) {
    if (!LoadForSolving(level, 2)) return false;
    for (size_t pass = 0; pass < keys.size(); pass++) {
        if (Game.GameMode != ModePlay) return false;
        PlayPass(keys[pass]);
    }
    return Game.GameMode == ModeLevelDone;
}

// 60 x 40 levels too big for the breadth-first search.
std::string BigLevelPath(const std::string& name) { return MOXTREL_SOURCE "/tests/solver_levels/" + name + ".lev"; }

TEST(Solver, FindsTheShortestWayAndItReplays) {
    TempFolder folder;
    WriteFile(folder / "walk.lev", Level({"        ", " S    x ", "WWWWWWWW"}));
    Solution solution = SolveLevel(folder / "walk.lev", SolverOptions{});
    ASSERT_TRUE(solution.found);
    EXPECT_TRUE(solution.shortest);
    EXPECT_EQ(solution.search, SearchKind::BreadthFirst);
    // 28 passes of opening scroll, then five steps tapped on alternate frames.
    EXPECT_EQ(solution.passes, 28 + 9 + 1);
    EXPECT_TRUE(Replays(folder / "walk.lev", solution.keys));
    EXPECT_EQ(KeyScriptFor({{}, {0x27}, {0x27}, {}, {0x26, 0x27}}, 10), "11-12 Right\n14 Up Right\n");
}

class BigLevels : public ::testing::TestWithParam<std::string> {};

// Storeys joined by ladders, with spheres spread over them; one with a door switch
// far below the door to the exit, one with bats, one with water, a travelator, a
// crumbling bridge, spikes and teleporters.
TEST_P(BigLevels, IsSolvedBestFirstAndReplays) {
    Solution solution = SolveLevel(BigLevelPath(GetParam()), SolverOptions{});
    ASSERT_TRUE(solution.found) << solution.problem;
    EXPECT_EQ(solution.search, SearchKind::BestFirst);
    EXPECT_FALSE(solution.shortest);
    EXPECT_EQ(solution.best.spheresTaken, solution.best.spheresTotal);
    EXPECT_TRUE(Replays(BigLevelPath(GetParam()), solution.keys));
}

INSTANTIATE_TEST_SUITE_P(Levels, BigLevels,
                         ::testing::Values("storeys", "door far below", "bat storeys", "mixed storeys"),
                         [](const ::testing::TestParamInfo<std::string>& level) {
                             std::string name = level.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

struct Puzzle {
    std::string name;
    std::string level;  // under data/levs
    size_t states;      // the search must find a way within so many states
};

void PrintTo(const Puzzle& puzzle, std::ostream* out) { *out << puzzle.level; }

class Puzzles : public ::testing::TestWithParam<Puzzle> {};

// Shipped levels whose puzzle once held the best-first search for millions of states:
// a rock that must be left to roll onto its switch, spheres to take in order before
// the only way down, a labyrinth of ClikWalls that shut behind the player, rocks
// to be sent onto floor switches, a stone to ride a lift.
TEST_P(Puzzles, IsSolvedBestFirstWithinAFewStates) {
    std::string level = MOXTREL_SOURCE "/data/levs/" + GetParam().level + ".lev";
    SolverOptions options;
    options.search = SearchKind::BestFirst;
    options.maxStates = GetParam().states;
    Solution solution = SolveLevel(level, options);
    ASSERT_TRUE(solution.found) << solution.problem << " nearest: " << solution.best.spheresTaken << " of "
                                << solution.best.spheresTotal;
    EXPECT_TRUE(Replays(level, solution.keys));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Puzzles,
    ::testing::Values(Puzzle{"RollingRock", "MOX First Steps/21 Rolling Rocks", 20000},
                      Puzzle{"SpheresInOrder", "Moxtrel Underworld/10 Bat Roost", 20000},
                      Puzzle{"ClikWalls", "Moxtrel Wilds/10 ClikWall Labyrinth", 400000},
                      Puzzle{"RocksOnSwitches", "Moxtrel Wilds/01 Rocks on the Switches", 20000},
                      Puzzle{"StoneOnALift", "Moxtrel Vaults/14 The Stone Lift", 60000}),
    [](const ::testing::TestParamInfo<Puzzle>& puzzle) { return puzzle.param.name; });

// Left to choose, the solver tries breadth-first on a one-screen level; when that
// runs out before a solution, best-first goes on from the start.
TEST(Solver, AutomaticChoiceFallsBackToBestFirst) {
    SolverOptions options;
    options.maxStates = 20000;
    std::string level = MOXTREL_SOURCE "/data/levs/MOX First Steps/21 Rolling Rocks.lev";
    Solution solution = SolveLevel(level, options);
    ASSERT_TRUE(solution.found) << solution.problem;
    EXPECT_EQ(solution.search, SearchKind::BestFirst);
    EXPECT_FALSE(solution.shortest);
    EXPECT_GT(solution.statesVisited, options.maxStates);  // both searches' states
    EXPECT_TRUE(Replays(level, solution.keys));
}

struct ModelCase {
    std::string name;
    std::string row;    // the row the player walks, between walls
    int32_t cellsToGo;  // from the start to the sphere, a switch's toggle as a step; -1 for no way
};

void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.row; }

class DistanceModel : public ::testing::TestWithParam<ModelCase> {};

// The distance model knows what opens a closed door: the switch that is on, even
// behind the player, or a rock he can push onto it; a switch that is off opens nothing.
TEST_P(DistanceModel, GoesByWhatOpensTheDoor) {
    TempFolder folder;
    // Walls above and below: no jump takes the player over the door.
    std::string wall(GetParam().row.size(), 'W');
    WriteFile(folder / "door.lev", Level({wall, GetParam().row, wall}));
    ASSERT_TRUE(LoadForSolving(folder / "door.lev", 2));
    while (Game.ViewSettled == 0) PlayPass({});
    Distances model(size_t{16} << 20);
    Distances::Reading reading = model.Read();
    EXPECT_EQ(reading.progress.cellsToGo, GetParam().cellsToGo);
    EXPECT_FALSE(reading.hopeless);
}

INSTANTIATE_TEST_SUITE_P(
    Doors, DistanceModel,
    ::testing::Values(ModelCase{"SwitchOnTheWay", " S e  D  2 X", 8 + 1},
                      ModelCase{"SwitchBehind", " e S   D  2 X", 2 + 1 + 9},
                      ModelCase{"SwitchOff", " E S   D  2 X", -1},
                      ModelCase{"RockOntoTheSwitch", " So  e D  2 X", 1 + 8},
                      ModelCase{"NoSwitch", " S     D  2 X", -1}),
    [](const ::testing::TestParamInfo<ModelCase>& c) { return c.param.name; });

// Loads a level of these rows and waits for its view to settle: the first play frame.
void LoadAndSettle(const std::vector<std::string>& rows) {
    TempFolder folder;
    WriteFile(folder / "level.lev", Level(rows));
    ASSERT_TRUE(LoadForSolving(folder / "level.lev", 2));
    while (Game.ViewSettled == 0) PlayPass({});
}

// Taps the key, a pass down and a pass up, until the player is in the column.
void WalkTo(int key, int32_t column) {
    for (int pass = 0; pass < 200 && Game.GameMode == ModePlay && Game.PlayerX != column; pass++)
        PlayPass(pass % 2 == 0 ? std::vector<int>{key} : std::vector<int>{});
    ASSERT_EQ(Game.PlayerX, column);
}

struct HangCase {
    std::string name;
    std::string floor, under;  // the row the player walks on and the row under it
    int32_t cellsToGo;         // from the start to the sphere; -1 for no way
};

void PrintTo(const HangCase& c, std::ostream* out) { *out << c.floor; }

class JumpHang : public ::testing::TestWithParam<HangCase> {};

// Out of the water the player may jump and step sideways over a gap while his jump
// hangs; but once he stands on floor again the hang is over, and from floor under a
// low ceiling there is no new jump: the gap beyond is no way.
TEST_P(JumpHang, EndsWhereThePlayerStandsAgain) {
    LoadAndSettle({" WWWWWWWWWWWWWWWW", " WS         2  W", GetParam().floor, GetParam().under,
                   " WWWWWWWWWWWWWWWW"});
    Distances model(size_t{16} << 20);
    EXPECT_EQ(model.Read().progress.cellsToGo, GetParam().cellsToGo);
}

INSTANTIATE_TEST_SUITE_P(Gaps, JumpHang,
                         ::testing::Values(HangCase{"FloorBeforeTheGap", " WW~~WWWW   WWWWW", " WW~~WWWWAAAWWWWW", -1},
                                           HangCase{"GapNextToTheWater", " WW~~   WWWWWWWWW", " WW~~AAAWWWWWWWWW", 10}),
                         [](const ::testing::TestParamInfo<HangCase>& c) { return c.param.name; });

struct WornCase {
    std::string name;
    std::string row;                          // the row the player walks, over the bridge
    std::vector<std::pair<int, int32_t>> walks;  // keys tapped, each to a column
    bool hopeless;
};

void PrintTo(const WornCase& c, std::ostream* out) { *out << c.row; }

class WornBridge : public ::testing::TestWithParam<WornCase> {};

// A bridge that crumbles in two crossings: once crossed it has one crossing left. Crossed
// before the sphere behind it is taken, it leaves the player no way back to the sphere
// and then on to the exit; a sphere on his side of it he can still take first.
TEST_P(WornBridge, HasOneCrossingLeft) {
    LoadAndSettle({" WWWWWWWWWWWWWWWWW", GetParam().row, " WWWW------WWWWWWW", " WWWWAAAAAAWWWWWWW",
                   " WWWWWWWWWWWWWWWWW"});
    Distances model(size_t{16} << 20);
    for (const auto& [key, column] : GetParam().walks) WalkTo(key, column);
    EXPECT_EQ(CellAt(8, 2), TileCollapse1);
    EXPECT_EQ(model.Read().hopeless, GetParam().hopeless);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, WornBridge,
    ::testing::Values(WornCase{"CrossedBeforeTheSphere", " W2 S        X   W", {{VK_RIGHT, 12}}, true},
                      WornCase{"SphereFirst", " W2 S        X   W", {{VK_LEFT, 2}, {VK_RIGHT, 12}}, false},
                      WornCase{"SphereOnThisSideLeftToTake", " W2         S2 X W", {{VK_LEFT, 4}}, false}),
    [](const ::testing::TestParamInfo<WornCase>& c) { return c.param.name; });

struct PitCase {
    std::string name;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int32_t>> walks;  // keys tapped, each to a column
    int32_t cellsToGo;                           // -1 for no way
    bool hopeless;
};

void PrintTo(const PitCase& c, std::ostream* out) { *out << c.name; }

class OneWayPit : public ::testing::TestWithParam<PitCase> {};

// A pit two cells deep is a way in but none out. The model heads for the nearer
// sphere only where taking it leaves a way to the others; once the player has fallen
// in, a sphere above has no way left, even where a rock he can no longer reach would
// open its door.
TEST_P(OneWayPit, LeavesWhatIsAboveOutOfReach) {
    LoadAndSettle(GetParam().rows);
    Distances model(size_t{16} << 20);
    for (const auto& [key, column] : GetParam().walks) WalkTo(key, column);
    Distances::Reading reading = model.Read();
    EXPECT_EQ(reading.progress.cellsToGo, GetParam().cellsToGo);
    EXPECT_EQ(reading.hopeless, GetParam().hopeless);
}

// A sphere in the pit to the left; another, when there is one, at the far right.
std::vector<std::string> SpherePit(const std::string& row) {
    return {" WWWWWWWWWWWWWWW", row, " WW WWWWWWWWWWWW", " W2 WWWWWWWWWWWW", " WWWWWWWWWWWWWWW"};
}

// The door opens to the rock pushed into the pit of its switch; the player can jump
// over the empty pit on his way, or walk into it.
const std::vector<std::string> kRockPit = {" WWWWWWWWWWWWWWWW", " W          W   W", " W  o  S    D 2 W",
                                           " WW WWWW WWWWWWWW", " WWeWWWW WWWWWWWW", " WWWWWWWWWWWWWWWW"};

INSTANTIATE_TEST_SUITE_P(
    Pits, OneWayPit,
    ::testing::Values(PitCase{"TheNearerSphereLeavesNoWayOn", SpherePit(" W    S       2W"), {}, 8, false},
                      PitCase{"TheOnlySphereIsInThePit", SpherePit(" W    S        W"), {}, 6, false},
                      PitCase{"FallenIn", SpherePit(" W    S       2W"), {{VK_LEFT, 3}}, 3, true},
                      PitCase{"TheRockOpensTheDoor", kRockPit, {}, 15, false},
                      PitCase{"FallenInBesideTheRock", kRockPit, {{VK_RIGHT, 8}}, -1, true}),
    [](const ::testing::TestParamInfo<PitCase>& c) { return c.param.name; });

// Two models read the same situations, set by `set`, one in order and again, the other in
// the opposite order: every reading of a situation must be the same, as a reading recalled
// is the one worked out. The situations must read differently, or a recall that mixed
// them up would not show.
void ExpectRecalledAsWorkedOut(size_t situations, const std::function<void(size_t)>& set) {
    auto read = [&](Distances& model, size_t situation) {
        set(situation);
        Distances::Reading reading = model.Read();
        return std::make_pair(reading.cellsLeft, reading.hopeless);
    };
    Distances forward(size_t{16} << 20), backward(size_t{16} << 20);
    std::vector<std::pair<uint32_t, bool>> first, again, opposite(situations);
    for (size_t i = 0; i < situations; i++) first.push_back(read(forward, i));
    for (size_t i = 0; i < situations; i++) again.push_back(read(forward, i));
    for (size_t i = situations; i-- > 0;) opposite[i] = read(backward, i);
    std::set<std::pair<uint32_t, bool>> different;
    for (size_t i = 0; i < situations; i++) {
        ASSERT_EQ(again[i], first[i]) << "situation " << i;
        ASSERT_EQ(opposite[i], first[i]) << "situation " << i;
        different.insert(first[i]);
    }
    EXPECT_GT(different.size(), 4u);
}

// The spheres in a level's order, by their grid index.
std::vector<int32_t> SphereCells() {
    std::vector<int32_t> spheres;
    for (int32_t cell = 0; cell < kGridWidth * (Game.LevelHeight + 1); cell++)
        if (CellAtIndex(cell) == TileSphere) spheres.push_back(cell);
    return spheres;
}

// Situations: where the player is, which sphere is taken, and where the rock lies. The rock
// opens the door from where it starts, not once it has been pushed to beyond the second pit.
TEST(DistanceModel, RecallsWhatItWorkedOutForWhereTheRockLies) {
    std::vector<std::string> rows = kRockPit;
    rows[1][3] = '2';
    LoadAndSettle(rows);
    ASSERT_EQ(Game.MoverCount, 1);
    std::vector<int32_t> spheres = SphereCells();
    ASSERT_EQ(spheres.size(), 2u);
    const int32_t rockXs[] = {Game.Movers[1].x, 9};
    int32_t columns = Game.LevelWidth + 1, cells = columns * (Game.LevelHeight + 1);
    // By situation: the cell, then the sphere taken (none at 2), then the rock's place.
    ExpectRecalledAsWorkedOut(size_t(cells) * 3 * 2, [&](size_t situation) {
        Game.PlayerX = static_cast<int32_t>(situation % cells) % columns;
        Game.PlayerY = static_cast<int32_t>(situation % cells) / columns;
        size_t taken = situation / cells % 3;
        for (size_t i = 0; i < spheres.size(); i++) SetCellAtIndex(spheres[i], i == taken ? TileEmpty : TileSphere);
        Game.Movers[1].x = rockXs[situation / cells / 3];
    });
}

// Situations: where the player is, whether the sphere is taken, and which floor is worn to
// its last crossing: none, a floor out of the way, or that and the bridge, beyond which the
// player has no way back from the exit side.
TEST(DistanceModel, RecallsWhatItWorkedOutForTheFloorWorn) {
    LoadAndSettle({" WWWWWWWWWWWWWWWWW", " W2 S        X   W", " WWWW------WWW-WWW", " WWWWAAAAAAWWWWWWW",
                   " WWWWWWWWWWWWWWWWW"});
    constexpr int32_t kOutOfTheWay = 14;
    std::vector<int32_t> spheres = SphereCells(), bridge;
    for (int32_t x = 0; x < kOutOfTheWay; x++)
        if (CellAt(x, 2) == TileCollapse2) bridge.push_back(CellIndex(x, 2));
    ASSERT_EQ(spheres.size(), 1u);
    ASSERT_FALSE(bridge.empty());
    ASSERT_EQ(CellAt(kOutOfTheWay, 2), TileCollapse2);
    int32_t columns = Game.LevelWidth + 1;
    // By situation: the column on the walk, then whether the sphere is taken, then the floor worn.
    ExpectRecalledAsWorkedOut(size_t(columns) * 2 * 3, [&](size_t situation) {
        Game.PlayerX = static_cast<int32_t>(situation % columns), Game.PlayerY = 1;
        SetCellAtIndex(spheres[0], situation / columns % 2 ? TileEmpty : TileSphere);
        size_t worn = situation / columns / 2;
        SetCellAtIndex(CellIndex(kOutOfTheWay, 2), worn >= 1 ? TileCollapse1 : TileCollapse2);
        for (int32_t cell : bridge) SetCellAtIndex(cell, worn == 2 ? TileCollapse1 : TileCollapse2);
    });
}

// The distance to the nearest sphere from every cell, by the model and by one made
// afresh on the level as it stands, which builds its layout whole.
void ExpectWaysOfOneBuiltWhole(Distances& model) {
    Distances whole(size_t{16} << 20);
    int32_t startX = Game.PlayerX, startY = Game.PlayerY;
    for (int32_t y = 0; y <= Game.LevelHeight; y++)
        for (int32_t x = 0; x <= Game.LevelWidth; x++) {
            Game.PlayerX = x, Game.PlayerY = y;
            ASSERT_EQ(model.Read().progress.cellsToGo, whole.Read().progress.cellsToGo) << "from " << x << ", " << y;
        }
    Game.PlayerX = startX, Game.PlayerY = startY;
}

// Two models read alike from every cell: whether the level is lost, and the way on.
void ExpectReadAlike(Distances& model, Distances& other) {
    int32_t startX = Game.PlayerX, startY = Game.PlayerY;
    for (int32_t y = 0; y <= Game.LevelHeight; y++)
        for (int32_t x = 0; x <= Game.LevelWidth; x++) {
            Game.PlayerX = x, Game.PlayerY = y;
            Distances::Reading read = model.Read(), readOther = other.Read();
            ASSERT_EQ(read.hopeless, readOther.hopeless) << "from " << x << ", " << y;
            ASSERT_EQ(read.cellsLeft, readOther.cellsLeft) << "from " << x << ", " << y;
        }
    Game.PlayerX = startX, Game.PlayerY = startY;
}

struct ChangesCase {
    std::string name;
    std::vector<std::string> rows;
};

void PrintTo(const ChangesCase& c, std::ostream* out) { *out << c.name; }

class LayoutChanges : public ::testing::TestWithParam<ChangesCase> {};

// The cells that change one at a time, with the codes they start with.
std::vector<std::pair<int32_t, TileCode>> ChangingCells() {
    std::vector<std::pair<int32_t, TileCode>> cells;
    for (int32_t y = 0; y <= Game.LevelHeight; y++)
        for (int32_t x = 0; x <= Game.LevelWidth; x++)
            if (HasTileClass(CellAt(x, y), ClassShuts | ClassCollapsing | ClassSeeSaw))
                cells.emplace_back(CellIndex(x, y), CellAt(x, y));
    return cells;
}

// Each cell that changes one at a time goes through every code it can come to, in turn,
// each layout checked as it comes.
template <typename Check>
void ThroughEveryChange(const std::vector<std::pair<int32_t, TileCode>>& starts, Check check) {
    for (const auto& [cell, code] : starts)
        for (TileCode next : CodesReachedFrom(code)) {
            SetCellAtIndex(cell, next);
            SCOPED_TRACE("cell " + std::to_string(cell) + " as " + std::to_string(next));
            check();
        }
}

// A layout the model makes from the one it built last, redoing only the rows about the
// cells that differ, has the ways of one built whole: each cell that changes one at a
// time goes through every code it can come to, then all go back at once.
TEST_P(LayoutChanges, HaveTheWaysOfALayoutBuiltWhole) {
    LoadAndSettle(GetParam().rows);
    Distances model(size_t{16} << 20);
    std::vector<std::pair<int32_t, TileCode>> starts = ChangingCells();
    ASSERT_FALSE(starts.empty());
    ThroughEveryChange(starts, [&] { ExpectWaysOfOneBuiltWhole(model); });
    for (const auto& [cell, code] : starts) SetCellAtIndex(cell, code);
    ExpectWaysOfOneBuiltWhole(model);
}

// The model finds what each node reaches again only about the moves that differ from the
// layout it found them for last: whether the level is lost, and the way on, read from
// every cell as by a model made at the start that finds them for this layout whole. Each
// cell that changes one at a time goes through every code it can come to, from there.
TEST_P(LayoutChanges, ReachAsFoundWhole) {
    LoadAndSettle(GetParam().rows);
    Distances model(size_t{16} << 20);
    std::vector<std::pair<int32_t, TileCode>> starts = ChangingCells();
    ASSERT_FALSE(starts.empty());
    int32_t startX = Game.PlayerX, startY = Game.PlayerY;
    ThroughEveryChange(starts, [&] {
        std::vector<TileCode> layout;
        for (const auto& start : starts) layout.push_back(CellAtIndex(start.first));
        for (const auto& start : starts) SetCellAtIndex(start.first, start.second);
        Game.PlayerX = startX, Game.PlayerY = startY;
        Distances whole(size_t{16} << 20);
        for (size_t i = 0; i < starts.size(); i++) SetCellAtIndex(starts[i].first, layout[i]);
        ExpectReadAlike(model, whole);
    });
}

// With room for a few layouts only, the model lets go of the others and, meeting one
// again, takes up what it had worked out for it: it reads as a model that keeps them
// all. A few layouts come round in turn, each with a cell that changes alone set to a
// code it can come to.
TEST_P(LayoutChanges, ReadAsKeptWhenLetGoAndMetAgain) {
    LoadAndSettle(GetParam().rows);
    constexpr size_t kRoomy = size_t{16} << 20, kLayoutsOfRoom = 3, kLayoutsInTurn = 8;
    Distances roomy(kRoomy), cramped(Distances(kRoomy).Bytes() * kLayoutsOfRoom);
    std::vector<std::pair<int32_t, TileCode>> layouts;  // a cell and the code it is set to
    for (const auto& [cell, code] : ChangingCells())
        for (TileCode next : CodesReachedFrom(code)) layouts.emplace_back(cell, next);
    layouts.resize(std::min(layouts.size(), kLayoutsInTurn));
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; round++)
        for (const auto& [cell, next] : layouts) {
            TileCode code = CellAtIndex(cell);
            SetCellAtIndex(cell, next);
            ExpectReadAlike(cramped, roomy);
            SetCellAtIndex(cell, code);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LayoutChanges,
    ::testing::Values(
        // Both kinds of switch, teleporters, water, a ladder, jumps and every kind of changing cell.
        ChangesCase{"EveryMechanism",
                    {" WWWWWWWWWWWWWWWWWWW", " W2  9    c    H  2W", " W1-11 111--1 111 1W", " W   ~~        3   W",
                     " We  ~~  (  )  3 D2W", " W111-1111-11111111W", " W  H   S  q  !! X2W", " WWWWWWWWWWWWWWWWWWW"}},
        // The only jump over the spikes is from the crumbling floor two rows under its hang.
        ChangesCase{"TakeOffFromCrumblingFloor",
                    {" WWWWWWWW", " W     2W", " WSAAAA1W", " W-WWWWWW", " W WWWWWW", " W    XWW", " WWWWWWWW"}},
        // The ClikWall shut is a ceiling over floor: the hang under it ends there, short of the sphere.
        ChangesCase{"CeilingShutOverAHang", {" WWWWWWWWWW", " WWWWcWWWWW", " W       2W", " WS  1AAA1W", " WWWWWWWWWW"}}),
    [](const ::testing::TestParamInfo<ChangesCase>& c) { return c.param.name; });

TEST(Solver, SaysWhyItEndsWithoutASolution) {
    TempFolder folder;
    // A wall between the player and the exit: the whole reachable play is searched.
    WriteFile(folder / "shut.lev", Level({"        ", " S  W x ", "WWWWWWWW"}));
    Solution shut = SolveLevel(folder / "shut.lev", SolverOptions{});
    EXPECT_FALSE(shut.found);
    EXPECT_EQ(shut.end, SearchEnd::NoWay);

    // A big level with its last sphere walled in: the search gives up at its limit and
    // tells how near it came.
    SolverOptions options;
    options.maxStates = 80000;
    Solution walled = SolveLevel(BigLevelPath("storeys walled"), options);
    EXPECT_FALSE(walled.found);
    EXPECT_EQ(walled.end, SearchEnd::StateLimit);
    EXPECT_EQ(walled.statesVisited, 80000u);
    EXPECT_EQ(walled.best.spheresTaken, 23);
    EXPECT_EQ(walled.best.spheresTotal, 24);
    EXPECT_EQ(walled.best.cellsToGo, -1);  // the last sphere has no way to it

    // With no time at all the search ends by the clock before it keeps a state, however
    // long the level's spheres would take to measure.
    WriteFile(folder / "spheres.lev", Level({"           ", " S 2 2 2 x ", "WWWWWWWWWWW"}));
    options = SolverOptions{};
    options.maxSeconds = 0;
    Solution late = SolveLevel(folder / "spheres.lev", options);
    EXPECT_EQ(late.end, SearchEnd::TimeLimit);
    EXPECT_EQ(late.statesVisited, 0u);
    EXPECT_EQ(late.best.spheresTotal, 3);

    EXPECT_EQ(SolveLevel(folder / "missing.lev", SolverOptions{}).end, SearchEnd::NotLoaded);
}

// Every mechanism within a few steps of the start, and a bat shut in its own
// corner: a random player sets them going and lives a while.
const std::vector<std::string> kBusyLevel = {
    "                      ",
    " WWWWWWWWWWWWWWWWWWWWW",
    " Wws w      2  H  2  W",
    " W  wW  o   ^   ) 9  W",
    " WWWWW1e1D1d1^1q11111W",
    " W  2 o    S    c  / W",
    " W~~~<<<<111>>>>!!/  W",
    " W~~~   2   H  -_ \\ W",
    " W111111111111111111 W",
    " WWWWWWWWWWWWWWWWWWWWW",
};

// The solver's moves: no key, left, right, up, down, up and left, up and right.
const std::vector<std::vector<int>> kSolverMoves = {{}, {0x25}, {0x27}, {0x26}, {0x28}, {0x26, 0x25}, {0x26, 0x27}};

// Two states with the same key must play on alike: from a key put back, the same
// moves give the same keys as the game that made it.
TEST(Solver, StatesPutBackFromTheirKeysPlayOnAlike) {
    TempFolder folder;
    WriteFile(folder / "busy.lev", Level(kBusyLevel));
    const std::vector<std::vector<int>>& moves = kSolverMoves;
    std::mt19937 random(7);
    for (int run = 0; run < 8; run++) {
        ASSERT_TRUE(LoadForSolving(folder / "busy.lev", 1 + run % 3));
        while (Game.ViewSettled == 0) PlayPass({});
        StateCodec codec;
        std::vector<std::vector<uint8_t>> keys;
        std::vector<uint64_t> hashes;
        std::vector<int> played;
        for (int pass = 0; pass < 400 && Game.GameMode == ModePlay; pass++) {
            int move = static_cast<int>(random() % moves.size());
            for (int hold = static_cast<int>(random() % 4); hold >= 0 && Game.GameMode == ModePlay; hold--) {
                PlayPass(moves[move]);
                played.push_back(move);
                keys.emplace_back(codec.KeyBytes());
                ASSERT_TRUE(Game.GameMode != ModePlay || codec.Encode(keys.back().data())) << codec.Problem();
                hashes.push_back(codec.KeyHash());
            }
        }
        // Each state is put back twice, as the search does once for each move it tries from
        // there: the second time after play went on from it.
        for (size_t from = 0; from + 1 < keys.size(); from += 7) {
            for (int time = 0; time < 2; time++) {
                codec.Restore(keys[from].data());
                std::vector<uint8_t> key(codec.KeyBytes());
                ASSERT_TRUE(codec.Encode(key.data()));
                ASSERT_EQ(key, keys[from]) << "run " << run << ", pass " << from;
                ASSERT_EQ(codec.KeyHash(), hashes[from]);
                for (size_t pass = from + 1; pass < keys.size(); pass++) {
                    PlayPass(moves[played[pass]]);
                    if (pass + 1 == keys.size() && Game.GameMode != ModePlay) break;
                    ASSERT_EQ(Game.GameMode, ModePlay) << "run " << run << ", from " << from << ", pass " << pass;
                    ASSERT_TRUE(codec.Encode(key.data()));
                    ASSERT_EQ(key, keys[pass]) << "run " << run << ", from " << from << ", pass " << pass;
                    ASSERT_EQ(codec.KeyHash(), hashes[pass]) << "run " << run << ", from " << from << ", pass " << pass;
                    // The cells followed write by write come to what reading every one of them gives.
                    uint64_t worn = 0, whole = 0, wornAgain = 0, wholeAgain = 0;
                    codec.Places(worn, whole);
                    std::vector<uint8_t> again(codec.KeyBytes());
                    ASSERT_TRUE(codec.EncodeWhole(again.data()));
                    codec.Places(wornAgain, wholeAgain);
                    ASSERT_EQ(again, key) << "run " << run << ", from " << from << ", pass " << pass;
                    ASSERT_EQ(codec.KeyHash(), hashes[pass]);
                    ASSERT_EQ(std::make_pair(worn, whole), std::make_pair(wornAgain, wholeAgain));
                }
            }
        }
    }
}

// The solver leaves unplayed a move whose keys agree, on every key the game asked about,
// with those of a move it played from the same state: such a move must play exactly alike.
TEST(Solver, MovesAlikeOnTheKeysAskedPlayAlike) {
    TempFolder folder;
    WriteFile(folder / "busy.lev", Level(kBusyLevel));
    std::mt19937 random(5);
    int alike = 0, apart = 0;
    for (int run = 0; run < 4; run++) {
        ASSERT_TRUE(LoadForSolving(folder / "busy.lev", 1 + run % 3));
        while (Game.ViewSettled == 0) PlayPass({});
        StateCodec codec;
        std::vector<uint8_t> start(codec.KeyBytes());
        for (int pass = 0; pass < 300 && Game.GameMode == ModePlay; pass++) {
            ASSERT_TRUE(codec.Encode(start.data()));
            std::vector<std::vector<uint8_t>> keys(kSolverMoves.size(), std::vector<uint8_t>(codec.KeyBytes()));
            std::vector<std::bitset<KeyStates::kCount>> asked(kSolverMoves.size());
            std::vector<int> modes(kSolverMoves.size());
            for (size_t move = 0; move < kSolverMoves.size(); move++) {
                codec.Restore(start.data());
                TakeKeysAsked();
                PlayPass(kSolverMoves[move]);
                asked[move] = TakeKeysAsked();
                modes[move] = Game.GameMode;
                if (Game.GameMode == ModePlay) {
                    ASSERT_TRUE(codec.Encode(keys[move].data())) << codec.Problem();
                }
                for (size_t before = 0; before < move; before++) {
                    bool agree = true;
                    for (int key = 0; key < KeyStates::kCount; key++) {
                        auto holds = [&](size_t m) {
                            const std::vector<int>& held = kSolverMoves[m];
                            return std::find(held.begin(), held.end(), key) != held.end();
                        };
                        if (asked[before][static_cast<size_t>(key)] && holds(move) != holds(before)) agree = false;
                    }
                    if (!agree) {
                        apart++;
                        continue;
                    }
                    alike++;
                    ASSERT_EQ(modes[move], modes[before]) << "run " << run << ", pass " << pass << ", move " << move;
                    if (modes[move] == ModePlay) {
                        ASSERT_EQ(keys[move], keys[before]) << "run " << run << ", pass " << pass;
                    }
                }
            }
            codec.Restore(start.data());
            PlayPass(kSolverMoves[random() % kSolverMoves.size()]);
        }
    }
    // Both kinds are met often: standing still, falling, stepping, climbing.
    EXPECT_GT(alike, 1000);
    EXPECT_GT(apart, 1000);
}

// The game asks about a key only where it could move the player: a move the situation
// rules out is known to play as no key without being played.
struct AskedCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> asked;  // of the arrows, in a pass with no key held
};

void PrintTo(const AskedCase& askedCase, std::ostream* out) { *out << askedCase.name; }

class KeysAsked : public ::testing::TestWithParam<AskedCase> {};

TEST_P(KeysAsked, AreThoseThatCouldMoveThePlayer) {
    LoadAndSettle(GetParam().rows);
    TakeKeysAsked();
    PlayPass({});
    std::bitset<KeyStates::kCount> asked = TakeKeysAsked();
    std::vector<int> arrows;
    for (int key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        if (asked[static_cast<size_t>(key)]) arrows.push_back(key);
    EXPECT_EQ(arrows, GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(
    Solver, KeysAsked,
    ::testing::Values(AskedCase{"UnderACeiling", {" WWWWWW", " W  S W", " WWWWWW"}, {VK_LEFT, VK_RIGHT}},
                      AskedCase{"OpenAbove", {" W    W", " W    W", " W  S W", " WWWWWW"}, {VK_LEFT, VK_UP, VK_RIGHT}},
                      AskedCase{"ShutIn", {" WWWWWW", " WWWSWW", " WWWWWW"}, {}},
                      AskedCase{"Falling", {" W    W", " W  S W", " W    W", " W    W", " WWWWWW"}, {}}),
    [](const ::testing::TestParamInfo<AskedCase>& askedCase) { return std::string(askedCase.param.name); });

// The store finds every key again through its growth, by its own id, however many
// keys share a hash: keys are told apart whole, not by hash.
TEST(Solver, StoreKeepsEachKeyOnceThroughItsGrowth) {
    constexpr uint32_t kKeys = 20000;
    const std::vector<uint64_t (*)(uint32_t)> hashes = {
        +[](uint32_t n) -> uint64_t { return (uint64_t{n} * 0x9e3779b97f4a7c15ull) ^ uint64_t{n} << 32; },  // well spread
        +[](uint32_t n) -> uint64_t { return uint64_t{n % 7} << 61; },  // a few hashes, every key's high half shared
    };
    for (auto hash : hashes) {
        StateStore store(sizeof(uint32_t) + 1, size_t{64} << 20);
        auto key = [](uint32_t n) {
            std::array<uint8_t, 5> bytes{};
            std::memcpy(bytes.data(), &n, sizeof n);
            bytes[4] = static_cast<uint8_t>(n * 31);
            return bytes;
        };
        bool added = false;
        for (uint32_t n = 0; n < kKeys; n++) {
            ASSERT_EQ(store.Add(key(n).data(), hash(n), n * 3, added), n);
            ASSERT_TRUE(added);
            if (n % 1000 == 999) {  // all met so far are found again
                for (uint32_t m = 0; m <= n; m += 97) {
                    ASSERT_EQ(store.Add(key(m).data(), hash(m), 0, added), m);
                    ASSERT_FALSE(added);
                }
            }
        }
        ASSERT_EQ(store.Size(), kKeys);
        for (uint32_t n = 0; n < kKeys; n += 13) {
            EXPECT_EQ(std::memcmp(store.Key(n), key(n).data(), 5), 0);
            EXPECT_EQ(store.Link(n), n * 3);
        }
    }
}

TEST(Solver, StoreSaysFullAtItsMemory) {
    StateStore store(16, size_t{1} << 20);
    std::array<uint8_t, 16> key{};
    bool added = false;
    uint32_t n = 0, id = 0;
    for (; n < 1000000 && id != StateStore::kFull; n++) {
        std::memcpy(key.data(), &n, sizeof n);
        id = store.Add(key.data(), uint64_t{n} * 0x9e3779b97f4a7c15ull, 0, added);
    }
    EXPECT_EQ(id, StateStore::kFull);
    EXPECT_FALSE(added);
    EXPECT_LE(store.Bytes(), size_t{1} << 20);
    EXPECT_GT(store.Size(), 1000u);
}

// The search's queue must pop in the order the standard heap does, ties and all: a
// state taken a turn sooner or later would change the whole search.
struct QueueCase {
    const char* name;
    uint32_t priorities, passes;  // how many of each the entries spread over: few, many ties
    int pushesPerPop;
};

void PrintTo(const QueueCase& queueCase, std::ostream* out) { *out << queueCase.name; }

class QueueOrder : public ::testing::TestWithParam<QueueCase> {};

TEST_P(QueueOrder, PopsAsTheStandardHeapDoes) {
    const QueueCase& c = GetParam();
    std::mt19937 random(11);
    OpenQueue queue;
    std::vector<Open> heap;
    uint32_t id = 0;
    for (int round = 0; round < 20000; round++) {
        for (int push = static_cast<int>(random() % (2 * c.pushesPerPop + 1)); push > 0; push--) {
            Open open{static_cast<uint32_t>(random() % c.priorities), static_cast<uint32_t>(random() % c.passes), id++};
            queue.Push(open);
            heap.push_back(open);
            std::push_heap(heap.begin(), heap.end(), std::greater<>());
        }
        // Popped down to empty now and then, so that every size, odd and even, is met.
        for (int pop = round % 500 == 0 ? static_cast<int>(heap.size()) : 1; pop > 0 && !heap.empty(); pop--) {
            ASSERT_EQ(queue.Size(), heap.size());
            ASSERT_EQ(queue.Top().id, heap.front().id);
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            ASSERT_EQ(queue.Pop().id, heap.back().id) << "round " << round;
            heap.pop_back();
        }
    }
    EXPECT_GT(id, 20000u);
}

INSTANTIATE_TEST_SUITE_P(Solver, QueueOrder,
                         ::testing::Values(QueueCase{"AllTied", 1, 1, 2}, QueueCase{"FewKeys", 3, 4, 2},
                                           QueueCase{"PassesBreakTies", 1, 50, 1},
                                           QueueCase{"Spread", 1u << 30, 20000, 3}),
                         [](const ::testing::TestParamInfo<QueueCase>& queueCase) { return std::string(queueCase.param.name); });

struct Command {
    std::string name;
    std::string args;
    int exitCode;
    std::string says;  // on standard output or standard error
};

void PrintTo(const Command& command, std::ostream* out) { *out << "solve " << command.args; }

class SolveCommand : public ::testing::TestWithParam<Command> {};

TEST_P(SolveCommand, ChecksItsCommandLine) {
    TempFolder folder;
    WriteFile(folder / "walk.lev", Level({"        ", " S    x ", "WWWWWWWW"}));
    std::string command = "cd '" + folder.path() + "' && '" MOXTREL_SOLVE "' " + GetParam().args + " >out 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);
    EXPECT_NE(ReadFile(folder / "out").find(GetParam().says), std::string::npos) << ReadFile(folder / "out");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SolveCommand,
    ::testing::Values(Command{"Help", "--help", 0, "usage: solve LEVEL.lev [options]"},
                      Command{"Solves", "walk.lev", 0, "solved in 38 passes, the shortest"},
                      Command{"BestFirst", "walk.lev --search best --out walk.keys", 0, "not necessarily the shortest"},
                      Command{"JunkNumber", "walk.lev --passes 12x", 2, "--passes needs a number from 1 to 1000000000"},
                      Command{"NegativeNumber", "walk.lev --states -5", 2, "--states needs a number"},
                      Command{"OutOfRange", "walk.lev --difficulty 4", 2, "--difficulty needs 1, 2 or 3"},
                      Command{"MissingNumber", "walk.lev --seconds", 2, "--seconds needs a number"},
                      Command{"UnknownSearch", "walk.lev --search deep", 2, "--search needs bfs, best or auto"},
                      Command{"UnknownOption", "walk.lev --fast", 2, "unknown option --fast"},
                      Command{"NoLevel", "", 2, "no level given"},
                      Command{"MissingLevel", "missing.lev", 2, "cannot load missing.lev"},
                      Command{"TooFewPasses", "walk.lev --passes 20", 1, "no solution within 20 passes"},
                      Command{"NearestWithoutSpheres", "walk.lev --passes 20", 1, "nearest reached: no spheres to take, "}),
    [](const ::testing::TestParamInfo<Command>& line) { return line.param.name; });
}  // namespace
