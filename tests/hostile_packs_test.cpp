// Level packs made to be awkward: damaged index lines, names that read as
// markers, sizes far beyond the grid, special files, names that lead outside
// the program folder, paths too long for their buffers and oversized logos.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/ModeLoop.h"
#include "core/GameState.h"
#include "core/Geometry.h"
#include "platform/crt.h"
#include "platform/winuser.h"
#include "store/LevelIndex.h"
#include "support/Cases.h"
#include "support/Play.h"
#include "support/Support.h"

namespace {
std::string Level(int score, const std::string& name) { return "RuffFormat\n" + std::to_string(score) + "\nAnn\n" + name + "\n3\n1\nS2x\n"; }

class HostilePacks : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }  // closes the index and the log
    void Start() {
        UseProgramFolder(folder);
        levs = PhonePath(folder.path()) + "\\levs\\";
        FindingLevelsFrame();
    }
    // The level a lookup finds, as its path within levs\ ("" for none).
    std::string Found(int32_t pack, int32_t slot) {
        LookUpLevel(pack, slot);
        std::string path = Game.LevelPath;
        return path.rfind(levs, 0) == 0 ? path.substr(levs.size()) : path;
    }
    TempFolder folder;
    std::string levs;
};

struct IndexCase {
    std::string name;
    std::string index;
    int32_t pack, slot;
    std::string path;
    int32_t total;
};
void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.name; }

class DamagedIndex : public HostilePacks, public ::testing::WithParamInterface<IndexCase> {};

// A lookup stops at the index's end and at the pack's own lines, whatever a
// damaged line says: no entry is found and nothing loops on a number.
TEST_P(DamagedIndex, FindsNoEntryAndStops) {
    const IndexCase& c = GetParam();
    WriteFile(folder / "LevelList.txt", c.index);
    Game.LevelIndexFile = ce::fopen(PhonePath(folder / "LevelList.txt").c_str(), "rt");
    ASSERT_NE(Game.LevelIndexFile, nullptr);
    LookUpLevel(c.pack, c.slot);
    EXPECT_EQ(std::string(Game.LevelPath), c.path);
    EXPECT_EQ(Game.levpaktot, c.total);
}

const std::string kHead = "[NEXT]\nP\n\\p\\\n\\p\\a.lev\nA\n\n";
INSTANTIATE_TEST_SUITE_P(
    HostilePacks, DamagedIndex,
    ::testing::Values(IndexCase{"SortedNumberOfManyDigits", kHead + "[Sort]\n99999999999\n[Total]\n1\n", 1, 1, "", 1},
                      IndexCase{"SortedNumberBeyondTheEntries", kHead + "[Sort]\n2\n[Total]\n2\n", 1, 1, "", 2},
                      IndexCase{"NoTotalForAHugeSlot", kHead + "[Sort]\n1\n", 1, 2147483647, "", 0},
                      IndexCase{"WellFormed", kHead + "[Sort]\n1\n[Total]\n1\n", 1, 1, "\\p\\a.lev", 1}),
    CaseName<IndexCase>);

TEST_F(HostilePacks, NamesThatReadAsMarkersAreLeftOut) {
    WriteFile(folder / "levs/A/a.lev", Level(1, "[Sort]"));
    WriteFile(folder / "levs/A/b.lev", Level(2, "2147483647"));
    WriteFile(folder / "levs/A/c.lev", Level(3, "[NEXT] of the pack"));
    WriteFile(folder / "levs/A/d.lev", Level(4, "Fine"));
    WriteFile(folder / "levs/A/e.lev", "[Total] in the older layout\n3\n1\nS2x\n");
    WriteFile(folder / "levs/B/f.lev", Level(5, "Bee"));
    WriteFile(folder / "levs/[NEXT]/g.lev", Level(6, "Gee"));
    WriteFile(folder / "levs/[Sort]ed/h.lev", Level(7, "Aitch"));
    WriteFile(folder / "levs/[Totals]/i.lev", Level(8, "Eye"));
    Start();
    EXPECT_EQ(Game.PackCount, 2);
    EXPECT_EQ(Found(1, 1), "A\\b.lev");
    EXPECT_EQ(Game.levpaktot, 2);
    EXPECT_EQ(Found(1, 2), "A\\d.lev");
    EXPECT_EQ(Found(1, 3), "");
    EXPECT_EQ(Found(2, 1), "B\\f.lev");
    EXPECT_STREQ(Game.PackName, "B\n");
    EXPECT_EQ(Game.levpaktot, 1);
    std::string log = LogSoFar(folder);
    for (const char* name : {"a.lev", "c.lev", "e.lev", "[NEXT]", "[Sort]ed", "[Totals]"})
        EXPECT_NE(log.find(std::string("Left out, name begins with a marker : ") + name + "\n"), std::string::npos) << name;
}

TEST_F(HostilePacks, OnlyPlainFilesAreLevels) {
    namespace fs = std::filesystem;
    WriteFile(folder / "levs/P/a.lev", Level(1, "Plain"));
    WriteFile(folder / "elsewhere/level.txt", Level(2, "Linked"));
    ASSERT_EQ(mkfifo((folder / "levs/P/pipe.lev").c_str(), 0600), 0);
    fs::create_symlink(folder / "levs/P/pipe.lev", folder / "levs/P/pipe-link.lev");
    fs::create_symlink("/dev/null", folder / "levs/P/device.lev");
    fs::create_symlink(folder / "nowhere", folder / "levs/P/dangling.lev");
    fs::create_symlink(folder / "elsewhere/level.txt", folder / "levs/P/linked.lev");
    fs::create_directories(folder / "levs/P/folder.lev");
    Start();
    EXPECT_EQ(Found(1, 1), "P\\a.lev");
    EXPECT_EQ(Found(1, 2), "P\\linked.lev");  // a link to a plain file is that file
    EXPECT_EQ(Game.levpaktot, 2);
    std::string log = LogSoFar(folder);
    for (const char* name : {"dangling.lev", "device.lev", "pipe-link.lev", "pipe.lev"})
        EXPECT_NE(log.find(std::string("Left out, not a plain file : ") + name + "\n"), std::string::npos) << name;
    EXPECT_EQ(log.find("folder.lev"), std::string::npos);  // folders are passed over without a word, as before
}

struct SizeCase {
    std::string name;
    std::string width, height;
    int32_t storedWidth, storedHeight;
};
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class DeclaredSize : public PlayTest, public ::testing::WithParamInterface<SizeCase> {};

// However far a header's size lies beyond the grid, what is kept lies within
// it, and play (a teleport's search, the camera's aim, drawing) runs as usual.
TEST_P(DeclaredSize, IsKeptWithinTheGrid) {
    const SizeCase& c = GetParam();
    WriteFile(folder / "levs/MyLevels/Editmode.txt",
              "RuffFormat\n0\nAnn\nHuge\n" + c.width + "\n" + c.height + "\n    \n SH H\nWWWWW\n");
    Game.LevelNumber = EditorLevelNumber;
    Game.GameMode = 4;
    Game.Lives = 2;
    ModeLoopPass();
    ASSERT_EQ(Game.LevelWidth, c.storedWidth);
    ASSERT_EQ(Game.LevelHeight, c.storedHeight);
    Settle();
    Pass({VK_RIGHT});
    Pass();
    if (c.storedWidth > 0 && c.storedHeight > 0) {
        EXPECT_EQ(Game.PlayerX, 4);  // sent on to the other teleporter
    }
    Passes(50, {VK_RIGHT});
}

INSTANTIATE_TEST_SUITE_P(HostilePacks, DeclaredSize,
                         ::testing::Values(SizeCase{"ManyDigits", "99999999999", "99999999999", kGridWidth, kGridRows},
                                           SizeCase{"Largest32Bit", "2147483647", "2147483647", kGridWidth, kGridRows},
                                           SizeCase{"Smallest32Bit", "-2147483648", "-2147483648", 0, 0},
                                           SizeCase{"Negative", "-5", "3", 0, 3},
                                           SizeCase{"JustBeyond", "151", "168", kGridWidth, kGridRows},
                                           SizeCase{"TheGridsOwn", "150", "167", kGridWidth, kGridRows},
                                           SizeCase{"WellFormed", "5", "3", 5, 3}),
                         CaseName<SizeCase>);
}  // namespace
