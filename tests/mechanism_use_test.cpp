// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The replay that tells which mechanisms a key script's route used: one small
// level per mechanism, walked through with and without it.
#include <gtest/gtest.h>

#include <map>

#include "platform/services/key_script.h"
#include "tests/support/support.h"
#include "tools/mechanism_use.h"

namespace {

// The width is taken from rows[0] alone, so the list must not be empty and its rows should be
// equally long. Three rows of seven cells put 7 and 3 after the four header lines.
std::string Level(const std::vector<std::string>& rows) {
    std::string text = "RuffFormat\n0\nAnn\nTest\n" + std::to_string(rows[0].size()) + "\n" + std::to_string(rows.size()) + "\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

struct Route {
    // Shown when a case fails and also turned into its test name, so it has to differ from case to
    // case.
    const char* what;
    std::vector<std::string> rows;
    const char* keys;  // a key script whose pass 0 is the level's first play pass
    bool completes;
    std::map<Mechanism, int> used;  // every count the route should give; the others stay 0
};

// gtest finds this overload by the argument's type and prints the description instead of the
// struct's raw bytes.
void PrintTo(const Route& route, std::ostream* out) { *out << route.what; }

class Routes : public ::testing::TestWithParam<Route> {};

TEST_P(Routes, CountWhatTheyUse) {
    const Route& route = GetParam();
    TempFolder folder;
    WriteFile(folder / "route.lev", Level(route.rows));
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(route.keys, script, error)) << error;
    MechanismUse use = ReplayForMechanisms(folder / "route.lev", script, 0, 2, 2000);
    ASSERT_TRUE(use.loaded);
    EXPECT_EQ(use.completed, route.completes);
    // Walks every mechanism, not just the listed ones, so a count the route should not give fails
    // too.
    for (int i = 0; i < kMechanisms; i++) {
        auto mechanism = static_cast<Mechanism>(i);
        // The route is const, so operator[] is not available, and at() throws on a missing key;
        // count() has to be asked first.
        int expected = route.used.count(mechanism) ? route.used.at(mechanism) : 0;
        EXPECT_EQ(use[mechanism], expected) << MechanismName(mechanism);
    }
}

// The two door cases share their keys and differ in one letter, e against E: only the first
// reaches the exit. Counts add up per use, not per level: the lift column is three cells tall and
// gives 3.
INSTANTIATE_TEST_SUITE_P(
    OneMechanismEach, Routes,
    ::testing::Values(
        Route{"a walk uses nothing", {"       ", " S   x ", "WWWWWWW"}, "0-200 Right", true, {}},
        Route{"a door opened by its switch", {"       ", " SeDx  ", "WWWWWWW"}, "0-200 Right", true,
              {{Mechanism::DoorSwitch, 1}, {Mechanism::Door, 1}}},
        Route{"a switch that is off opens nothing", {"       ", " SEDx  ", "WWWWWWW"}, "0-200 Right", false, {}},
        Route{"a floor switch", {"       ", " Sqx   ", "WWWWWWW"}, "0-200 Right", true, {{Mechanism::FloorSwitch, 1}}},
        Route{"a teleporter past a wall", {"        ", " SHWWHx ", "WWWWWWWW"}, "0-200 Right", true,
              {{Mechanism::Teleporter, 1}}},
        // The player walks faster than the rock rolls and catches it up once more.
        Route{"a rock set rolling", {"        ", " So   x ", "WWWWWWWW"}, "0-200 Right", true, {{Mechanism::Rock, 2}}},
        Route{"a lift ridden to the top", {"     ", " x   ", " ^WWW", " ^  W", " ^S W", "WWWWW"}, "0-200 Left", true,
              {{Mechanism::Lift, 3}}},
        Route{"a ClikWall, a floor worn away and a see-saw tipped", {"       ", " Sc9 x ", "WWW_WWW"}, "0-200 Right",
              true, {{Mechanism::ClikWall, 1}, {Mechanism::Collapse, 1}, {Mechanism::SeeSaw, 1}}}),
    [](const ::testing::TestParamInfo<Route>& route) {
        std::string name = route.param.what;
        // "a floor switch" becomes "a_floor_switch", as gtest takes no spaces in a name. The cast
        // matters because isalnum is undefined for a negative char.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Relies on the enum's values running from 0 to kMechanisms - 1 without a gap.
TEST(MechanismUse, NamesReadBack) {
    for (int i = 0; i < kMechanisms; i++) {
        Mechanism read;
        ASSERT_TRUE(MechanismFromName(MechanismName(static_cast<Mechanism>(i)), read));
        EXPECT_EQ(static_cast<int>(read), i);
    }
    // Two mechanisms are switches, DoorSwitch and FloorSwitch, so the bare word must match
    // neither.
    Mechanism read;
    EXPECT_FALSE(MechanismFromName("switch", read));
}

// The Down at 4 lies between two actions and does not count. After the last action at 10 the
// answer is 12, where the next key starts, not 11.
TEST(MechanismUse, FirstPlayPassFollowsTheLastAction) {
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript("2 Action\n4 Down\n10 Action\n12-20 Right\n", script, error)) << error;
    EXPECT_EQ(FirstPlayPass(script), 12);
}

// The failure is reported through the loaded flag, which a caller must check before reading any
// count.
TEST(MechanismUse, ALevelThatCannotBeLoadedSaysSo) {
    KeyScript script;
    EXPECT_FALSE(ReplayForMechanisms("/nonexistent/level.lev", script, 0, 2, 10).loaded);
}
}  // namespace
