// Every shipped level is completed by its key script, replayed through the
// whole program from a fresh start, and checked by the solver as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/GameState.h"
#include "platform/key_script.h"
#include "support/Support.h"
#include "tools/Solver.h"

namespace {
namespace fs = std::filesystem;

struct ShippedLevel {
    std::string pack;
    int packNumber;  // in index order: the packs' folders sorted by name
    int slot;        // in play order: the files' scores rise with their numbers
    fs::path level, script;
};

void PrintTo(const ShippedLevel& level, std::ostream* out) { *out << level.level.string(); }

std::vector<ShippedLevel> Levels() {
    std::vector<ShippedLevel> levels;
    std::vector<fs::path> packs;
    for (const auto& entry : fs::directory_iterator(MOXTREL_SOURCE "/data/levs"))
        if (entry.is_directory()) packs.push_back(entry.path());
    std::sort(packs.begin(), packs.end());
    for (size_t p = 0; p < packs.size(); p++) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(packs[p]))
            if (entry.path().extension() == ".lev") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (size_t i = 0; i < files.size(); i++) {
            std::string pack = packs[p].filename().string();
            fs::path script = fs::path(MOXTREL_SOURCE "/tests/level_scripts") / pack / (files[i].stem().string() + ".keys");
            levels.push_back({pack, static_cast<int>(p + 1), static_cast<int>(i + 1), files[i], script});
        }
    }
    return levels;
}

// The script's first pass of play: two passes after its last Action, which starts the level.
int FirstPlayPass(const KeyScript& script) {
    int last = 0;
    for (const auto& entry : script.entries)
        for (int key : entry.keys)
            if (key == 0x0D) last = std::max(last, entry.first);
    return last + 2;
}

TEST(ShippedLevels, ThePacksAreThere) {
    auto levels = Levels();
    int tutorial = 0, trials = 0;
    for (const auto& level : levels) {
        tutorial += level.pack.rfind("MOX", 0) == 0;
        trials += level.pack == "Moxtrel Trials";
    }
    EXPECT_GE(tutorial, 15);
    EXPECT_GE(trials, 10);
    EXPECT_TRUE(fs::exists(MOXTREL_SOURCE "/data/levs/MyLevels/Editmode.txt"));
}

class EveryLevel : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(EveryLevel, IsCompletedByItsScript) {
    const ShippedLevel& level = GetParam();
    ASSERT_TRUE(fs::exists(level.script)) << level.script;
    // A fresh install, where the player has reached this level already.
    TempFolder folder;
    fs::copy(fs::path(MOXTREL_BIN).parent_path() / "levs", folder / "levs", fs::copy_options::recursive);
    AddSounds(folder);
    WriteFile(folder / ("levs/" + level.pack + "/inc.val"), std::to_string(level.slot));
    auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", level.script.string(), "--trace",
                           folder / "trace.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    bool completed = false;
    for (const auto& line : ReadLines(folder / "trace.txt"))
        completed = completed || (JsonNumber(line, "GameMode") == 7 && JsonNumber(line, "CurrentPack") == level.packNumber &&
                                  JsonNumber(line, "LevelNumber") == level.slot);
    EXPECT_TRUE(completed) << level.level;

    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(ReadFile(level.script.string()), script, error)) << error;
    ASSERT_TRUE(LoadForSolving(level.level.string(), 2));
    int first = FirstPlayPass(script);
    bool solved = false;
    for (int pass = 0; pass < 20000 && Game.GameMode == 5 && !solved; pass++) {
        PlayPass(script.KeysAt(first + pass));
        solved = Game.GameMode == 7;
    }
    EXPECT_TRUE(solved) << "the solver's own replay of " << level.script;
}

std::string Name(const ::testing::TestParamInfo<ShippedLevel>& info) {
    std::string name = info.param.pack + "_" + info.param.level.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(Levels()), Name);
}  // namespace
