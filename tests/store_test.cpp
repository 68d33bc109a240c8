// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Level discovery, the level index, progress files and the debug log.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "frontend/finding_levels.h"
#include "platform/api/crt.h"
#include "platform/services/notice.h"
#include "store/debug_log.h"
#include "store/level_file.h"
#include "store/level_index.h"
#include "store/progress.h"
#include "tests/support/cases.h"
#include "tests/support/support.h"

namespace {
// Lays out level packs in a temporary folder, runs the game's own search over them, and checks the
// index, the log and the notices it leaves behind. LookUpLevel then reads that index back into
// Game, and the progress tests go on from the pack it selected to the inc.val file in that pack's
// folder. Nearly all state sits in the global Game, so the fixtures reset it before and after each
// test. The files must be in place before Start, which searches at once. The level text made here
// has its score on the second line, its name on the fourth and a map of 3 by 1 cells.
std::string Level(int score, const std::string& name) { return "RuffFormat\n" + std::to_string(score) + "\nAnn\n" + name + "\n3\n1\nS2x\n"; }

class Discovery : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }  // closes the index and the log
    // UseProgramFolder sets the paths and opens the log, so it must come before the search. A
    // single FindingLevelsFrame call does the whole search, and the tests can read the finished
    // index straight after it.
    void Start() {
        UseProgramFolder(folder);
        levs = PhonePath(folder.path()) + "\\levs\\";
        FindingLevelsFrame();
    }
    TempFolder folder;
    std::string levs;
};

TEST_F(Discovery, TheIndexOfSeveralPacks) {
    WriteFile(folder / "levs/readme.txt", "not a pack");
    WriteFile(folder / "levs/Alpha/a.lev", Level(10, "Ay"));
    WriteFile(folder / "levs/Alpha/b.lev", Level(10, "Bee"));
    WriteFile(folder / "levs/Alpha/c.lev", Level(-5, "Neg"));
    WriteFile(folder / "levs/Alpha/notes.txt", "not a level");
    std::filesystem::create_directories(folder / "levs/Empty");
    WriteFile(folder / "levs/MOXOne/x.lev", Level(3, "X"));
    // A level without the "RuffFormat" line: its first line is taken as the name, as the index
    // below shows.
    WriteFile(folder / "levs/MOXTwo/y.lev", "Old one\n3\n1\nW\n");
    // Does not end in .lev, so the index lists just Mine.lev for this pack and counts one level.
    WriteFile(folder / "levs/MyLevels/Editmode.txt", Level(0, ""));
    WriteFile(folder / "levs/MyLevels/Mine.lev", Level(0, "Mine"));
    Start();
    // Each pack has its name and folder, then a path, a name and a blank line per level. [Sort]
    // holds file numbers by rising score: in Alpha the scores are 10, 10 and -5, so file 3 comes
    // first, then 2, then 1. An empty pack keeps its entry, with a total of 0.
    std::string want = "[NEXT]\nAlpha\n" + levs + "Alpha\\\n" +                    //
                       levs + "Alpha\\a.lev\nAy\n\n" + levs + "Alpha\\b.lev\nBee\n\n" +  //
                       levs + "Alpha\\c.lev\nNeg\n\n[Sort]\n3\n2\n1\n[Total]\n3\n" +    //
                       "[NEXT]\nEmpty\n" + levs + "Empty\\\n[Sort]\n[Total]\n0\n" +     //
                       "[NEXT]\nMOXOne\n" + levs + "MOXOne\\\n" + levs + "MOXOne\\x.lev\nX\n\n[Sort]\n1\n[Total]\n1\n" +
                       "[NEXT]\nMOXTwo\n" + levs + "MOXTwo\\\n" + levs + "MOXTwo\\y.lev\nOld one\n\n[Sort]\n1\n[Total]\n1\n" +
                       "[NEXT]\nMyLevels\n" + levs + "MyLevels\\\n" + levs + "MyLevels\\Mine.lev\nMine\n\n[Sort]\n1\n[Total]\n1\n";
    EXPECT_EQ(ReadFile(folder / "levs/LevelList.txt"), want);
    EXPECT_EQ(Game.PackCount, 5);
    EXPECT_EQ(Game.CurrentPack, 4);  // the last "MOX" folder listed
    EXPECT_EQ(Game.HeaderScore, 0);
    EXPECT_EQ(Game.GameMode, ModeTitle);

    // Pack and slot both count from 1. Slot 1 of Alpha reads the first number under [Sort], 3, and
    // so leads to the third file, c.lev. The names keep their line break, the paths do not.
    LookUpLevel(1, 1);
    EXPECT_EQ(std::string(Game.LevelPath), levs + "Alpha\\c.lev");
    EXPECT_STREQ(Game.LevelName, "Neg\n");
    EXPECT_STREQ(Game.PackName, "Alpha\n");
    EXPECT_EQ(std::string(Game.PackFolder), levs + "Alpha\\");
    EXPECT_EQ(Game.levpaktot, 3);
    LookUpLevel(1, 3);
    EXPECT_EQ(std::string(Game.LevelPath), levs + "Alpha\\a.lev");  // equal scores: the later file first
    LookUpLevel(2, 1);
    EXPECT_EQ(Game.levpaktot, 0);
    EXPECT_STREQ(Game.LevelPath, "");
    // The total was 0 after the empty pack, so the 3 below shows that it is read again even when
    // the slot does not exist.
    LookUpLevel(1, 5);  // beyond the list: no entry, and still this pack's total
    EXPECT_STREQ(Game.LevelPath, "");
    EXPECT_EQ(Game.levpaktot, 3);
    LookUpLevel(9, 1);  // no such pack
    EXPECT_STREQ(Game.LevelPath, "");
}

TEST_F(Discovery, TheLogOfOnePackOfOneLevel) {
    WriteFile(folder / "levs/One/a.lev", Level(7, "First"));
    Start();
    // The log is compared as a whole, so a changed, added or missing line in the search fails
    // here. The log's own path runs straight into the search pattern, with no line break between
    // them.
    std::string log = PhonePath(folder.path()) + "\\debuglog.txt" + levs + "*\nOne\n***\nSearching for levels in dir\n" +
                      levs + "One\\*.lev\na.lev:Gaining info from level - " + levs + "One\\a.lev\n7\n" +
                      "End of files\n-------\nSorted Files\n-------\n1\n\n-------\n";
    EXPECT_EQ(LogSoFar(folder), log);
    LookUpLevel(1, 1);
    EXPECT_EQ(LogSoFar(folder), log + "Seek=0\nFound Level Number, for slot 1 = 1\nSeek=0\n");
}

TEST_F(Discovery, WithoutLevsTheTitleStillFollows) {
    // Throws away notices left from before, so that the list compared below holds just those of
    // this start.
    TakeNotices();
    Start();
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{(folder / "levs") + ": cannot be read, no level packs found; "
                                                      "put each pack, a folder of .lev files, in this folder and "
                                                      "start again"});
    EXPECT_NE(LogSoFar(folder).find("But Failed here\n"), std::string::npos);
    EXPECT_EQ(Game.PackCount, 0);
    // The current pack is 1 even with no packs at all, so looking up a level must cope with a pack
    // that does not exist.
    EXPECT_EQ(Game.CurrentPack, 1);
    EXPECT_EQ(Game.GameMode, ModeTitle);
    LookUpLevel(1, 1);
    EXPECT_STREQ(Game.LevelPath, "");
}

TEST_F(Discovery, AnEmptyLevsSaysWhereToPutPacks) {
    std::filesystem::create_directories(folder / "levs");
    TakeNotices();
    Start();
    EXPECT_EQ(Game.PackCount, 0);
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{(folder / "levs") + ": no level packs found; put each pack, a "
                                                      "folder of .lev files, in this folder and start again"});
    // An empty folder can still be read, so the index is written even though it has no packs to
    // list; the notice also leaves out "cannot be read".
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "levs/LevelList.txt"));
}

// An index that cannot be written (a full or read-only disk) is kept in
// memory: the packs are shown and played all the same, the old file stays
// whole, and the player is told that progress will not be kept.
struct UnwritableIndexCase {
    const char* name;
    bool folderInItsPlace;  // a folder where the index goes: it cannot be put in place
    long bytesLeft;         // on the disk; -1 for no limit
    const char* reason;
};
// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// the struct.
void PrintTo(const UnwritableIndexCase& c, std::ostream* out) { *out << c.name; }
class UnwritableIndex : public Discovery, public ::testing::WithParamInterface<UnwritableIndexCase> {};

TEST_P(UnwritableIndex, IsKeptInMemoryAndSaysSo) {
    const UnwritableIndexCase& c = GetParam();
    WriteFile(folder / "levs/One/a.lev", Level(7, "First"));
    std::string old = "[NEXT]\nOld\nC:\\old\\\nC:\\old\\x.lev\nOld one\n\n[Sort]\n1\n[Total]\n1\n";
    if (c.folderInItsPlace) std::filesystem::create_directories(folder / "levs/LevelList.txt");
    else WriteFile(folder / "levs/LevelList.txt", old);
    // Takes the steps of Start one by one, so that the write limit and the capture of stderr cover
    // nothing but the search itself.
    UseProgramFolder(folder);
    levs = PhonePath(folder.path()) + "\\levs\\";
    TakeNotices();
    ce::SetWriteLimit(c.bytesLeft);
    ::testing::internal::CaptureStderr();
    FindingLevelsFrame();
    std::string errors = ::testing::internal::GetCapturedStderr();
    // The limit would outlast this test, so it is lifted before anything else is checked.
    ce::SetWriteLimit(-1);
    // In the folder case there is no old index to compare.
    if (!c.folderInItsPlace) {
        EXPECT_EQ(ReadFile(folder / "levs/LevelList.txt"), old);
    }
    // A write that stops part way must not leave its temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "levs/LevelList.txt.tmp"));
    EXPECT_EQ(Game.GameMode, ModeTitle);
    // "LevelList.txt" sorts before "One", so in the folder case the real pack is the second.
    int32_t pack = c.folderInItsPlace ? 2 : 1;  // a folder named LevelList.txt is listed as a pack
    EXPECT_EQ(Game.PackCount, pack);
    // The disk holds the old index or a folder, so this path can come only from the copy in
    // memory.
    LookUpLevel(pack, 1);
    EXPECT_EQ(std::string(Game.LevelPath), levs + "One\\a.lev");
    EXPECT_STREQ(Game.LevelName, "First\n");
    // The notice and stderr show the host's path, while the log below shows the game's form with
    // backslashes.
    std::string notice = folder / "levs/LevelList.txt";
    notice += std::string(": not written (") + c.reason + "): the packs are shown all the same, but no progress will be kept";
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{notice});
    EXPECT_EQ(errors, "moxtrel: " + notice + "\n");
    EXPECT_NE(LogSoFar(folder).find(levs + "LevelList.txt : not written (" + c.reason + ")\n"), std::string::npos);
}

// With 0 bytes left the first write already fails; with 40 it fails after part of the index, which
// is longer than that. The folder case has no limit and fails when the file is put in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableIndex,
    ::testing::Values(
        UnwritableIndexCase{.name = "FullDisk", .folderInItsPlace = false, .bytesLeft = 0, .reason = "No space left on device"},
        UnwritableIndexCase{.name = "DiskFillsPartWay", .folderInItsPlace = false, .bytesLeft = 40, .reason = "No space left on device"},
        UnwritableIndexCase{.name = "FolderInItsPlace", .folderInItsPlace = true, .bytesLeft = -1, .reason = "Is a directory"}),
    CaseName<UnwritableIndexCase>);

TEST_F(Discovery, LongNamesAndPathsAreLeftOut) {
    std::string longName(196, 'n');
    WriteFile(folder / "levs/P/a.lev", Level(1, "Fine"));
    WriteFile(folder / "levs/P/b.lev", Level(2, longName + "xyz"));  // the name line does not fit
    // 204 characters are still a valid file name on the host, so the file can be made; it is the
    // game's path buffer that cannot take it.
    WriteFile(folder / "levs/P/" + std::string(200, 'f') + ".lev", Level(3, "Far"));
    WriteFile(folder / "levs/P/c.lev", Level(4, "Last"));
    Start();
    std::string index = ReadFile(folder / "levs/LevelList.txt");
    EXPECT_NE(index.find("\nFine\n\n"), std::string::npos);
    EXPECT_NE(index.find("\nLast\n\n"), std::string::npos);
    // Searches for a short piece of the name, so that a name cut to fit would be found too.
    EXPECT_EQ(index.find("nnnn"), std::string::npos);
    EXPECT_EQ(index.find("Far"), std::string::npos);
    EXPECT_NE(index.find("[Total]\n2\n"), std::string::npos);
    std::string log = LogSoFar(folder);
    EXPECT_NE(log.find("Left out, path or name too long : b.lev\n"), std::string::npos);
    // The two files left have the scores 1 and 4, so slot 2 is c.lev: what was left out takes no
    // slot.
    LookUpLevel(1, 2);
    EXPECT_STREQ(Game.LevelName, "Last\n");
}

TEST_F(Discovery, APackKeepsItsFirst999Files) {
    // The names run from 0000 to 1000, padded so that their order is that of the numbers, and the
    // scores fall from 1000 to 0. Of the 999 kept, 0998 has the lowest score, 2; the two left out
    // have 1 and 0 and would have come before it.
    for (int i = 0; i < 1001; i++) {
        char name[32];
        std::snprintf(name, sizeof(name), "levs/Big/%04d.lev", i);
        WriteFile(folder / name, Level(1000 - i, "L"));
    }
    Start();
    EXPECT_NE(ReadFile(folder / "levs/LevelList.txt").find("[Total]\n999\n"), std::string::npos);
    EXPECT_NE(LogSoFar(folder).find("Left out, more than 999 level files in dir\n"), std::string::npos);
    LookUpLevel(1, 1);  // the highest file number kept has the lowest score
    EXPECT_EQ(std::string(Game.LevelPath), levs + "Big\\0998.lev");
}

TEST(DebugLog, ValuesAndNumbers) {
    ResetGame();
    TempFolder folder;
    Game.DebugLog = std::fopen((folder / "log").c_str(), "w");
    LogValue("Levtop", -12);
    LogValue("highest", 2147483647);
    // The lowest int has to be written as a subtraction, as 2147483648 itself does not fit in an
    // int. The 0 leaves out the line break, so "end" follows on the same line.
    LogNumber(-2147483647 - 1, 0);
    LogText("end", 1);
    std::fclose(Game.DebugLog);
    Game.DebugLog = nullptr;
    EXPECT_EQ(ReadFile(folder / "log"), "Levtop = -12\nhighest = 2147483647\n-2147483648end\n");
    LogText("nothing happens without a log", 1);
}

// Prepares one pack whose files 1.lev to 6.lev have the scores 1 to 6, so that slot n is file n.
// The lookup at the end of SetUp fills Game.PackFolder, where inc.val is kept.
class Progress : public Discovery {
protected:
    void SetUp() override {
        Discovery::SetUp();
        for (int i = 1; i <= 6; i++) WriteFile(folder / ("levs/Pack/" + std::to_string(i) + ".lev"), Level(i, "L"));
        Start();
        LookUpLevel(1, 1);
    }
    std::string Stored() { return ReadFile(folder / "levs/Pack/inc.val"); }
};

// With no inc.val, reading progress creates it with 1. Once the file exists its value is taken as
// it is: 7 goes to Levtop and stays 7 on disk.
TEST_F(Progress, AFirstVisitStoresOne) {
    ReadProgress();
    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(Game.Levtop, 1);
    EXPECT_NE(LogSoFar(folder).find("Seek=0\nLevtop = 1\n"), std::string::npos);
    WriteFile(folder / "levs/Pack/inc.val", "7");
    ReadProgress();
    EXPECT_EQ(Game.Levtop, 7);
    EXPECT_NE(LogSoFar(folder).find(">Tempstr2\n7\nLevtop = 7\n"), std::string::npos);
    EXPECT_EQ(Stored(), "7");
}

TEST_F(Progress, StartingAHigherLevelRaisesItFirst) {
    WriteFile(folder / "levs/Pack/inc.val", "3");
    ReadProgress();
    // The index was already built, so the lookup still gives the path of 5.lev and only opening it
    // fails.
    std::filesystem::remove(folder / "levs/Pack/5.lev");  // so the level itself cannot be opened
    Game.LevelNumber = 5;
    LoadLevel();
    EXPECT_EQ(Stored(), "5");  // written before the level file was opened
    EXPECT_EQ(Game.QuitRequested, 1);
    Game.QuitRequested = 0;
    // Level 2 is below the stored 5, so neither the file nor Levtop goes down.
    Game.LevelNumber = 2;
    LoadLevel();
    EXPECT_EQ(Stored(), "5");
    EXPECT_EQ(Game.Levtop, 5);
}

// Loading the editor's level leaves both Levtop and inc.val at 3, whatever the number that stands
// for it.
TEST_F(Progress, TheWorkingCopyNeverTouchesIt) {
    WriteFile(folder / "levs/Pack/inc.val", "3");
    ReadProgress();
    WriteFile(folder / "levs/MyLevels/Editmode.txt", Level(0, "W"));
    Game.LevelNumber = EditorLevelNumber;
    LoadLevel();
    EXPECT_EQ(Game.Levtop, 3);
    EXPECT_EQ(Stored(), "3");
}

// The digits are not searched for: "x12" does not begin with a number and gives 0, unlike a
// missing file, which gives 1.
TEST_F(Progress, NoNumberGivesZero) {
    WriteFile(folder / "levs/Pack/inc.val", "x12");
    ReadProgress();
    EXPECT_EQ(Game.Levtop, 0);
}

TEST_F(Progress, AFolderThatCannotBeWrittenKeepsTheValueInMemory) {
    WriteFile(folder / "blocked", "a file, not a folder");
    // Points the pack folder at a plain file, so inc.val can be neither read nor created below it.
    std::snprintf(Game.PackFolder, sizeof(Game.PackFolder), "%s\\blocked\\", PhonePath(folder.path()).c_str());
    // A value other than 1, so that the check below shows ReadProgress replacing it and not just
    // leaving it alone.
    Game.Levtop = 4;
    ReadProgress();
    EXPECT_EQ(Game.Levtop, 1);
    Game.Levtop = 6;
    WriteProgress();
    EXPECT_EQ(Game.Levtop, 6);
    EXPECT_FALSE(FileExists((std::string(Game.PackFolder) + "inc.val").c_str()));
}
}  // namespace
