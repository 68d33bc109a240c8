// The level solver: shortest solutions that replay, and levels without one.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "support/Support.h"
#include "tools/Solver.h"

namespace {
std::string Level(const std::vector<std::string>& rows) {
    std::string text = "RuffFormat\n0\nAnn\nTest\n" + std::to_string(rows[0].size()) + "\n" + std::to_string(rows.size()) + "\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

TEST(Solver, FindsTheShortestWayAndItReplays) {
    TempFolder folder;
    WriteFile(folder / "walk.lev", Level({"        ", " S    x ", "WWWWWWWW"}));
    Solution solution = SolveLevel(folder / "walk.lev", SolverOptions{});
    ASSERT_TRUE(solution.found);
    // 28 passes of opening scroll, then five steps tapped on alternate frames.
    EXPECT_EQ(solution.passes, 28 + 9 + 1);
    ASSERT_TRUE(LoadForSolving(folder / "walk.lev", 2));
    for (const auto& keys : solution.keys) PlayPass(keys);
    EXPECT_EQ(Game.GameMode, 7);
    EXPECT_EQ(KeyScriptFor({{}, {0x27}, {0x27}, {}, {0x26, 0x27}}, 10), "11-12 Right\n14 Up Right\n");
}

TEST(Solver, SaysWhenThereIsNoWay) {
    TempFolder folder;
    WriteFile(folder / "shut.lev", Level({"        ", " S  W x ", "WWWWWWWW"}));
    SolverOptions options;
    options.maxPasses = 200;
    Solution solution = SolveLevel(folder / "shut.lev", options);
    EXPECT_FALSE(solution.found);
    EXPECT_GT(solution.statesVisited, 0u);
}
}  // namespace
