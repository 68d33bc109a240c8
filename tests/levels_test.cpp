// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every shipped level is completed by its key script, replayed through the
// whole program from a fresh start, and checked by the solver as well; its
// route uses what its idea names, and the packs grow harder as they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/services/key_script.h"
#include "tests/support/support.h"
#include "tools/mechanism_use.h"
#include "tools/solver.h"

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

// One screen shows 22 columns; a level taller than 27 rows scrolls as well.
constexpr int kScreenColumns = 22, kScreenRows = 27;
constexpr int kGridColumns = 150, kGridRows = 166;
constexpr int kLongestScript = 100000;  // passes of play a level's script may take

struct LevelFileInfo {
    int score = 0, width = 0, height = 0;
    std::vector<std::string> rows;
};

LevelFileInfo ReadLevelFile(const fs::path& path) {
    std::vector<std::string> lines = ReadLines(path.string());
    LevelFileInfo info;
    if (lines.size() < 6) return info;
    info.score = std::atoi(lines[1].c_str());
    info.width = std::atoi(lines[4].c_str());
    info.height = std::atoi(lines[5].c_str());
    info.rows.assign(lines.begin() + 6, lines.end());
    return info;
}

TEST(ShippedLevels, ThePacksAreThere) {
    auto levels = Levels();
    std::set<std::string> packs;
    int tutorial = 0, larger = 0, huge = 0, fullGrid = 0;
    for (const auto& level : levels) {
        if (level.pack != "MyLevels") packs.insert(level.pack);
        tutorial += level.pack.rfind("MOX", 0) == 0;
        LevelFileInfo info = ReadLevelFile(level.level);
        larger += info.width > kScreenColumns || info.height > kScreenRows;
        huge += info.width >= 100 && info.height >= 100;
        fullGrid += info.width == kGridColumns && info.height == kGridRows;
    }
    EXPECT_GE(packs.size(), 4u);
    EXPECT_GE(levels.size(), 80u);
    EXPECT_GE(tutorial, 20);
    EXPECT_GE(larger, 40) << "levels larger than one screen";
    EXPECT_GE(huge, 5) << "levels of 100 x 100 cells or more";
    EXPECT_GE(fullGrid, 1) << "a level of the grid's full size";
    EXPECT_TRUE(fs::exists(MOXTREL_SOURCE "/data/levs/MyLevels/Editmode.txt"));
}

TEST(ShippedLevels, UseEveryTileKind) {
    std::set<char> used;
    for (const auto& level : Levels())
        for (const auto& row : ReadLevelFile(level.level).rows) used.insert(row.begin(), row.end());
    for (TileCode code = 1; code < 128; code++) {
        if (!FindTile(code)) continue;
        EXPECT_TRUE(used.count(CharFromTile(code))) << "tile " << code << ", " << CharFromTile(code);
    }
}

// Every score the editor's rating form can give: nine ratings of 0 to 5, weighted.
std::set<int> RatingFormScores() {
    constexpr int kWeights[] = {10, 25, 50, 5, 10, 2, 50, 3, 8};
    constexpr int kHighestRating = 5;
    std::set<int> scores = {0};
    for (int weight : kWeights) {
        std::set<int> more;
        for (int score : scores)
            for (int rating = 0; rating <= kHighestRating; rating++) more.insert(score + weight * rating);
        scores = std::move(more);
    }
    return scores;
}

TEST(ShippedLevels, ScoresRiseInPlayOrderOnTheRatingFormsScale) {
    std::set<int> reachable = RatingFormScores();
    ASSERT_EQ(*reachable.rbegin(), 815);
    std::map<std::string, int> last;
    for (const auto& level : Levels()) {
        int score = ReadLevelFile(level.level).score;
        EXPECT_TRUE(reachable.count(score)) << level.level << ": " << score << " is no score the rating form gives";
        if (last.count(level.pack)) {
            EXPECT_GT(score, last[level.pack]) << level.level;
        }
        last[level.pack] = score;
    }
}

// A level's row in the README's tables: its size and the mechanisms its idea names.
struct LevelIdea {
    std::string size;
    std::vector<std::string> uses;
};

// The README's level tables, by pack and level file name: under "#### PACK",
// rows of "| NN Name | W x H | idea | mechanisms, or — |".
std::map<std::pair<std::string, std::string>, LevelIdea> ReadmeIdeas() {
    std::map<std::pair<std::string, std::string>, LevelIdea> ideas;
    std::string pack;
    auto trim = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    for (const auto& line : ReadLines(MOXTREL_SOURCE "/README.md")) {
        // Any other heading ends a pack's table.
        if (line.rfind("#", 0) == 0) pack = line.rfind("#### ", 0) == 0 ? line.substr(5) : "";
        if (pack.empty() || line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(trim(cell));
        if (cells.size() != 4 || cells[0] == "level") continue;
        LevelIdea idea{cells[1], {}};
        std::stringstream uses(cells[3]);
        for (std::string use; std::getline(uses, use, ',');)
            if (trim(use) != "—") idea.uses.push_back(trim(use));
        ideas[{pack, cells[0]}] = idea;
    }
    return ideas;
}

TEST(ShippedLevels, TheReadmeGivesEachItsSizeAndIdea) {
    auto ideas = ReadmeIdeas();
    size_t shipped = 0;
    for (const auto& level : Levels()) {
        if (level.pack == "MyLevels") continue;
        shipped++;
        auto found = ideas.find({level.pack, level.level.stem().string()});
        ASSERT_NE(found, ideas.end()) << level.level << " has no row in the README";
        LevelFileInfo info = ReadLevelFile(level.level);
        EXPECT_EQ(found->second.size, std::to_string(info.width) + " x " + std::to_string(info.height)) << level.level;
        for (const auto& use : found->second.uses) {
            Mechanism mechanism;
            EXPECT_TRUE(MechanismFromName(use, mechanism)) << level.level << ": no mechanism is called " << use;
        }
    }
    EXPECT_EQ(ideas.size(), shipped) << "rows in the README for levels that are not shipped";
}

// The key script that completes a shipped level, parsed.
void ReadLevelScript(const ShippedLevel& level, KeyScript& script) {
    std::string error;
    ASSERT_TRUE(ParseKeyScript(ReadFile(level.script.string()), script, error)) << level.script << ": " << error;
}

// The last pass a script holds a key in, or `first` when it holds none after it.
int LastScriptedPass(const KeyScript& script, int first) {
    int last = first;
    for (const auto& entry : script.entries) last = std::max(last, entry.last);
    return last;
}

// A pack's levels take longer to complete, on average, than the pack's before it.
TEST(ShippedLevels, EachPackIsHarderThanTheOneBefore) {
    std::map<int, std::pair<long, int>> passes;  // by pack number: passes of its scripts, levels
    for (const auto& level : Levels()) {
        if (level.pack == "MyLevels") continue;
        KeyScript script;
        ASSERT_NO_FATAL_FAILURE(ReadLevelScript(level, script));
        int played = PassesToComplete(level.level.string(), script, FirstPlayPass(script), 2, kLongestScript);
        ASSERT_GT(played, 0) << level.script;
        passes[level.packNumber].first += played;
        passes[level.packNumber].second++;
    }
    double before = 0;
    for (const auto& [pack, sum] : passes) {
        double mean = static_cast<double>(sum.first) / sum.second;
        EXPECT_GT(mean, before) << "pack " << pack << ": " << mean << " passes a level on average";
        before = mean;
    }
}

// Width and height of a BMP file, from its header; 0 by 0 when it is none.
std::pair<int, int> BitmapSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[26] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M') return {0, 0};
    auto number = [&](int at) {
        return static_cast<int32_t>(header[at] | header[at + 1] << 8 | header[at + 2] << 16 |
                                    static_cast<uint32_t>(header[at + 3]) << 24);
    };
    return {number(18), std::abs(number(22))};
}

TEST(ShippedLevels, EveryPackFolderOfTheBuildHasALogo) {
    fs::path levs = fs::path(MOXTREL_BIN).parent_path() / "levs";
    int packs = 0;
    for (const auto& entry : fs::directory_iterator(levs)) {
        if (!entry.is_directory()) continue;
        packs++;
        auto [width, height] = BitmapSize(entry.path() / "logo.bmp");
        EXPECT_GE(width, 172) << entry.path();
        EXPECT_GE(height, 70) << entry.path();
    }
    EXPECT_GE(packs, 5);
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
    ASSERT_NO_FATAL_FAILURE(ReadLevelScript(level, script));
    ASSERT_TRUE(LoadForSolving(level.level.string(), 2));
    int first = FirstPlayPass(script);
    int last = LastScriptedPass(script, first);
    bool solved = false;
    for (int pass = first; pass <= last && Game.GameMode == ModePlay && !solved; pass++) {
        PlayPass(script.KeysAt(pass));
        solved = Game.GameMode == ModeLevelDone;
    }
    EXPECT_TRUE(solved) << "the solver's own replay of " << level.script;
}

// A teleport on the script's route lands within a screen of where it left, so that
// the view, which moves a cell a frame, never leaves the player out of sight for long.
TEST_P(EveryLevel, TeleportsLandWhereTheViewCanFollow) {
    const ShippedLevel& level = GetParam();
    KeyScript script;
    ASSERT_NO_FATAL_FAILURE(ReadLevelScript(level, script));
    ASSERT_TRUE(LoadForSolving(level.level.string(), 2));
    int first = FirstPlayPass(script);
    int last = LastScriptedPass(script, first);
    std::ostringstream far;
    for (int pass = first; pass <= last && Game.GameMode == ModePlay; pass++) {
        int fromX = Game.PlayerX, fromY = Game.PlayerY;
        PlayPass(script.KeysAt(pass));
        int dx = std::abs(Game.PlayerX - fromX), dy = std::abs(Game.PlayerY - fromY);
        bool teleported = (dx > 1 || dy > 1) && HasTileClass(CellAt(Game.PlayerX, Game.PlayerY), ClassTeleporter);
        if (teleported && (dx > kScreenColumns || dy > kScreenRows))
            far << " pass " << pass << ": (" << fromX << ", " << fromY << ") to (" << Game.PlayerX << ", "
                << Game.PlayerY << ");";
    }
    EXPECT_TRUE(far.str().empty()) << level.level << ": teleports beyond a screen:" << far.str();
}

TEST_P(EveryLevel, UsesWhatItsIdeaNames) {
    const ShippedLevel& level = GetParam();
    auto ideas = ReadmeIdeas();
    auto found = ideas.find({level.pack, level.level.stem().string()});
    ASSERT_NE(found, ideas.end()) << level.level << " has no row in the README";
    KeyScript script;
    ASSERT_NO_FATAL_FAILURE(ReadLevelScript(level, script));
    MechanismUse use = ReplayForMechanisms(level.level.string(), script, FirstPlayPass(script), 2, kLongestScript);
    ASSERT_TRUE(use.completed) << level.script;
    for (const auto& name : found->second.uses) {
        Mechanism mechanism;
        ASSERT_TRUE(MechanismFromName(name, mechanism)) << name;
        EXPECT_GT(use[mechanism], 0) << level.level << ": its route never uses the " << name << " its idea names";
    }
}

// A level bigger than a screen is a journey through different places, not one room
// repeated: no two of its 12 x 12 blocks that hold more than wall and air are the
// same, on the grid from the file's first cell and from the first cell the editor uses.
TEST_P(EveryLevel, RepeatsNoRoom) {
    constexpr int kRoom = 12;
    const ShippedLevel& level = GetParam();
    LevelFileInfo info = ReadLevelFile(level.level);
    if (info.width <= kScreenColumns && info.height <= kScreenRows) return;
    int rows = std::min(info.height, static_cast<int>(info.rows.size()));
    for (auto& row : info.rows) row.resize(info.width, ' ');
    for (int origin : {0, 1}) {
        std::map<std::string, std::pair<int, int>> seen;
        for (int top = origin; top + kRoom <= rows; top += kRoom)
            for (int left = origin; left + kRoom <= info.width; left += kRoom) {
                std::string block;
                for (int y = top; y < top + kRoom; y++) block += info.rows[y].substr(left, kRoom);
                if (block.find_first_not_of(" W") == std::string::npos) continue;
                auto [first, added] = seen.emplace(block, std::make_pair(left, top));
                EXPECT_TRUE(added) << level.level << ": the block at (" << left << ", " << top
                                   << ") repeats the one at (" << first->second.first << ", "
                                   << first->second.second << ")";
            }
    }
}

std::string Name(const ::testing::TestParamInfo<ShippedLevel>& info) {
    std::string name = info.param.pack + "_" + info.param.level.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(Levels()), Name);
}  // namespace
