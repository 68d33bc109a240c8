// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Level packs made to be awkward: damaged index lines, names that read as
// markers, sizes far beyond the grid, special files, names that lead outside
// the program folder, paths too long for their buffers and oversized logos.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/mode_loop.h"
#include "app/shell.h"
#include "audio/sound.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "frontend/finding_levels.h"
#include "gfx/pack_logo.h"
#include "gfx/picture.h"
#include "platform/api/crt.h"
#include "platform/api/winuser.h"
#include "platform/services/paths.h"
#include "store/level_file.h"
#include "store/level_index.h"
#include "store/progress.h"
#include "tests/support/cases.h"
#include "tests/support/play.h"
#include "tests/support/support.h"

namespace {
std::string Level(int score, const std::string& name) {
    return "RuffFormat\n" + std::to_string(score) + "\nAnn\n" + name + "\n3\n1\nS2x\n";
}

class HostilePacks : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }  // closes the index and the log
    // Starts up and scans, with the program in the temporary folder or in a subfolder of it.
    void Start(const std::string& program = "") {
        root = program.empty() ? folder.path() : folder / program;
        paths::SetModulePath(root + "/moxtrel");
        InitGame(nullptr);
        levs = PhonePath(root) + "\\levs\\";
        FindingLevelsFrame();
    }
    std::string Log() {
        if (Game.DebugLog) std::fflush(Game.DebugLog);
        return ReadFile(root + "/debuglog.txt");
    }
    bool Logged(const std::string& line) { return Log().find(line + "\n") != std::string::npos; }
    // The level a lookup finds, as its path within levs\ ("" for none).
    std::string Found(int32_t pack, int32_t slot) {
        LookUpLevel(pack, slot);
        std::string path = Game.LevelPath;
        return path.rfind(levs, 0) == 0 ? path.substr(levs.size()) : path;
    }
    TempFolder folder;
    std::string root, levs;
};

// Names every file and folder under a folder, relative to it.
std::vector<std::string> Tree(const std::string& top) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
        names.push_back(std::filesystem::relative(entry.path(), top).string());
    std::sort(names.begin(), names.end());
    return names;
}

// The working folder, moved for one test: nothing may be made in it.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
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
    for (const char* name : {"a.lev", "c.lev", "e.lev", "[NEXT]", "[Sort]ed", "[Totals]"})
        EXPECT_TRUE(Logged(std::string("Left out, name begins with a marker : ") + name)) << name;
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
    for (const char* name : {"dangling.lev", "device.lev", "pipe-link.lev", "pipe.lev"})
        EXPECT_TRUE(Logged(std::string("Left out, not a plain file : ") + name)) << name;
    EXPECT_EQ(Log().find("folder.lev"), std::string::npos);  // folders are passed over without a word, as before
}

TEST_F(HostilePacks, NamesThatLeadElsewhereAreLeftOut) {
    WriteFile(folder / "Secret/x.lev", Level(1, "Secret"));  // beside the program's folder, not in it
    std::filesystem::create_directories(folder / "prog/levs/..\\..\\Secret");
    WriteFile(folder / "prog/levs/P/a.lev", Level(2, "Plain"));
    WriteFile(folder / "prog/levs/P/..\\..\\..\\Secret\\x.lev", Level(3, "Through"));
    WriteFile(folder / "prog/levs/P/b\xff.lev", Level(4, "Not UTF-8"));
    WriteFile(folder / "prog/levs/\xff\xfe/c.lev", Level(5, "Not UTF-8"));
    WriteFile(folder / "prog/levs/stray.lev", Level(6, "Stray"));
    WriteFile(folder / "prog/levs/Caf\u00e9/d.lev", Level(7, "UTF-8 is fine"));
    WriteFile(folder / "prog/levs/Two\nLines/e.lev", Level(8, "Folder split"));  // a line end would split index lines
    WriteFile(folder / "prog/levs/P/f\r\n.lev", Level(9, "File split"));
    Start("prog");
    EXPECT_EQ(Game.PackCount, 2);
    EXPECT_EQ(Found(1, 1), "Caf\u00e9\\d.lev");
    EXPECT_EQ(Found(2, 1), "P\\a.lev");
    EXPECT_EQ(Game.levpaktot, 1);
    std::string index = ReadFile(root + "/levs/LevelList.txt");
    EXPECT_EQ(index.find("Secret"), std::string::npos);
    EXPECT_EQ(index.find("Stray"), std::string::npos);
    EXPECT_EQ(index.find("split"), std::string::npos);
    for (const char* line : {"Left out, not a plain name : ..\\..\\Secret",
                             "Left out, not a plain name : ..\\..\\..\\Secret\\x.lev",
                             "Left out, name not in the code page : b?.lev", "Left out, name not in the code page : ??"})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(HostilePacks, WithoutPacksNoProgressIsWrittenAnywhere) {
    TempFolder elsewhere;
    WorkingFolder working(elsewhere.path());
    std::filesystem::create_directories(folder / "levs");
    Start();
    LookUpLevel(1, 1);
    ReadProgress();
    EXPECT_EQ(Game.Levtop, 1);
    Game.Levtop = 3;
    WriteProgress();
    LoadPackLogo();
    EXPECT_EQ(Game.PackLogo, nullptr);
    EXPECT_EQ(Tree(elsewhere.path()), std::vector<std::string>{});
    EXPECT_EQ(Tree(folder.path()), (std::vector<std::string>{"debuglog.txt", "levs", "levs/LevelList.txt"}));
}

// A path cut to fit would name another file; it is refused instead.
TEST_F(HostilePacks, ALongPackFolderKeepsNoProgressRatherThanACutOne) {
    // Pack folders of 193 characters (a level's path just fits the index, its
    // progress file's path does not fit LineBuffer) and of 221.
    size_t levsFolder = PhonePath(folder.path()).size() + 6;
    std::string fits = "A" + std::string(193 - levsFolder - 2, 'a');
    std::string longer = "B" + std::string(221 - levsFolder - 2, 'b');
    WriteFile(folder / ("levs/" + fits + "/a.lev"), Level(1, "Just fits"));
    std::filesystem::create_directories(folder / ("levs/" + longer));
    Start();
    for (int32_t pack : {1, 2}) {
        LookUpLevel(pack, 1);
        ReadProgress();
        WriteProgress();
    }
    EXPECT_EQ(Found(1, 1), fits + "\\a.lev");
    EXPECT_EQ(Tree(folder / "levs"), (std::vector<std::string>{fits, fits + "/a.lev", longer, "LevelList.txt"}));
}

TEST_F(HostilePacks, ALongPackFolderListsAndShowsNothingOfTheOneBefore) {
    // The second pack's folder path takes 250 characters: its "*.lev" pattern
    // and its logo's path do not fit their 255 units.
    std::string program(100, 'd');
    size_t programFolder = PhonePath(folder / program).size() + 1;
    std::string second = "B" + std::string(250 - programFolder - 6 - 1, 'b');
    WriteFile(folder / (program + "/levs/A/a.lev"), Level(1, "First"));
    WriteFile(folder / (program + "/levs/A/logo.bmp"), MakeBmp(172, 70, std::vector<uint32_t>(172 * 70, 0x00FF00)));
    std::filesystem::create_directories(folder / (program + "/levs/" + second));
    Start(program);
    LookUpLevel(2, 1);
    ASSERT_EQ(std::string(Game.PackFolder).size(), 250u);
    EXPECT_EQ(Game.levpaktot, 0);
    EXPECT_TRUE(Logged("Searching for levels in dir\n" + std::string(Game.PackFolder) + "*.lev\nBut Failed here"));
    LookUpLevel(1, 1);
    LoadPackLogo();
    ASSERT_NE(Game.PackLogo, nullptr);
    LookUpLevel(2, 1);
    LoadPackLogo();
    EXPECT_EQ(Game.PackLogo, nullptr);
}

TEST_F(HostilePacks, AProgramFolderThatDoesNotFitOpensNothing) {
    TempFolder elsewhere;
    WorkingFolder working(elsewhere.path());
    AddSounds(elsewhere);
    std::filesystem::create_directories(elsewhere / "levs/MyLevels");
    paths::SetModulePath(folder / (std::string(300, 'p') + "/moxtrel"));
    InitGame(nullptr);
    EXPECT_STREQ(Game.ProgramFolder, "");
    EXPECT_STREQ(Game.MyLevelsFolder, "");
    FindingLevelsFrame();
    InitSound();
    EXPECT_EQ(Game.QuitRequested, 1);  // no sound file found
    ReleaseSound();
    Game.LevelNumber = EditorLevelNumber;
    SaveLevel();
    LoadLevel();
    std::vector<std::string> made = Tree(elsewhere.path());
    EXPECT_EQ(std::count(made.begin(), made.end(), "debuglog.txt"), 0);
    EXPECT_EQ(std::count(made.begin(), made.end(), "levs/MyLevels/Editmode.txt"), 0);
    EXPECT_EQ(std::count(made.begin(), made.end(), "levs/LevelList.txt"), 0);
}

struct LogoCase {
    std::string name;
    int width, height;
    size_t trailing;  // bytes after the picture
    bool shown;
};
void PrintTo(const LogoCase& c, std::ostream* out) { *out << c.name; }

class LogoSize : public HostilePacks, public ::testing::WithParamInterface<LogoCase> {
protected:
    void SetUp() override {
        HostilePacks::SetUp();
        std::snprintf(Game.PackFolder, sizeof(Game.PackFolder), "%s\\", PhonePath(folder.path()).c_str());
    }
};

// A logo far larger than the 172 x 70 it serves is not read, so that it cannot take up the memory of many.
TEST_P(LogoSize, IsRefusedBeyond1024Pixels) {
    const LogoCase& c = GetParam();
    std::vector<uint32_t> indices(static_cast<size_t>(c.width) * c.height, 0);
    std::string padding(c.trailing, '\0');
    WriteFile(folder / "logo.bmp", MakeBmp(c.width, c.height, indices, 8, false, {0x00FF00}) + padding);
    LoadPackLogo();
    EXPECT_EQ(Game.PackLogo != nullptr, c.shown);
    FreePicture(Game.PackLogo);
    Game.PackLogo = nullptr;
}

INSTANTIATE_TEST_SUITE_P(HostilePacks, LogoSize,
                         ::testing::Values(LogoCase{"TheLogosOwnSize", 172, 70, 0, true},
                                           LogoCase{"Largest", 1024, 1024, 0, true},
                                           LogoCase{"TooWide", 1025, 1, 0, false},
                                           LogoCase{"TooTall", 1, 1025, 0, false},
                                           LogoCase{"FarTooWide", 8192, 8, 0, false},
                                           LogoCase{"FileFarLargerThanItsPicture", 172, 70, 8 << 20, false}),
                         CaseName<LogoCase>);

TEST_F(HostilePacks, ALogoThatIsNoPlainFileIsNotRead) {
    std::snprintf(Game.PackFolder, sizeof(Game.PackFolder), "%s\\", PhonePath(folder.path()).c_str());
    ASSERT_EQ(mkfifo((folder / "logo.bmp").c_str(), 0600), 0);
    LoadPackLogo();
    EXPECT_EQ(Game.PackLogo, nullptr);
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
    Game.GameMode = ModeLoadLevel;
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

// A pack that plants NAME.tmp as a link, beside a file the game replaces,
// would have the game write into the file the link names.
struct PlantedCase {
    std::string name;
    std::string file;  // the file the game replaces, within the program folder
    void (*write)();
};
void PrintTo(const PlantedCase& c, std::ostream* out) { *out << c.name; }

// Saves the level in memory as the editor does, under a name or as the working copy.
void SaveAs(int32_t levelNumber) {
    Game.LevelNumber = levelNumber;
    std::snprintf(Game.LevelName, sizeof(Game.LevelName), "New");
    SaveLevel();
}

class PlantedTemporary : public HostilePacks, public ::testing::WithParamInterface<PlantedCase> {};
TEST_P(PlantedTemporary, IsNotWrittenThrough) {
    constexpr const char* kPlayersOwn = "the player's own file\n";
    WriteFile(folder / "victim", kPlayersOwn);
    WriteFile(folder / "prog/levs/P/1.lev", Level(1, "Plain"));
    WriteFile(folder / "prog/levs/MyLevels/Editmode.txt", Level(0, "Working"));
    std::filesystem::create_symlink(folder / "victim", folder / ("prog/" + GetParam().file + ".tmp"));
    Start("prog");
    GetParam().write();
    EXPECT_EQ(ReadFile(folder / "victim"), kPlayersOwn);
    EXPECT_NE(Log().find(" : not written ("), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(
    HostilePacks, PlantedTemporary,
    ::testing::Values(PlantedCase{"TheIndex", "levs/LevelList.txt", [] {}},
                      PlantedCase{"Progress", "levs/P/inc.val",
                                  [] {
                                      LookUpLevel(2, 1);
                                      ReadProgress();
                                  }},
                      PlantedCase{"TheWorkingCopy", "levs/MyLevels/Editmode.txt", [] { SaveAs(EditorLevelNumber); }},
                      PlantedCase{"ALevelSavedAnew", "levs/MyLevels/New.lev", [] { SaveAs(1); }}),
    CaseName<PlantedCase>);

// A link is followed only where it leads inside the program folder: a pack
// folder or level file that leads out of it is left out, and nothing is
// written where it leads.
TEST_F(HostilePacks, LinksOutOfTheProgramFolderAreLeftOut) {
    namespace fs = std::filesystem;
    WriteFile(folder / "outside/pack/x.lev", Level(1, "Outside"));
    WriteFile(folder / "prog/levs/A/a.lev", Level(2, "Plain"));
    fs::create_symlink(folder / "outside/pack", folder / "prog/levs/Out");
    fs::create_symlink(folder / "outside/pack/x.lev", folder / "prog/levs/A/out.lev");
    fs::create_symlink(folder / "prog/levs/A", folder / "prog/levs/Within");
    Start("prog");
    EXPECT_EQ(Game.PackCount, 2);
    EXPECT_EQ(Found(1, 1), "A\\a.lev");
    EXPECT_EQ(Game.levpaktot, 1);
    EXPECT_EQ(Found(2, 1), "Within\\a.lev");
    ReadProgress();
    EXPECT_TRUE(Logged("Left out, not a plain folder : Out"));
    EXPECT_TRUE(Logged("Left out, not a plain file : out.lev"));
    EXPECT_EQ(Tree(folder / "outside"), (std::vector<std::string>{"pack", "pack/x.lev"}));
}

// A progress file that is a link out of the program folder, or to a device,
// is neither read (its first line would go to the log) nor written through.
TEST_F(HostilePacks, AProgressFileThatLeadsElsewhereIsNotRead) {
    namespace fs = std::filesystem;
    WriteFile(folder / "secret", "7 secret\n");
    WriteFile(folder / "prog/levs/A/a.lev", Level(1, "Plain"));
    WriteFile(folder / "prog/levs/B/b.lev", Level(1, "Plain"));
    fs::create_symlink(folder / "secret", folder / "prog/levs/A/inc.val");
    fs::create_symlink("/dev/zero", folder / "prog/levs/B/inc.val");
    Start("prog");
    for (int32_t pack : {1, 2}) {
        LookUpLevel(pack, 1);
        ReadProgress();
        EXPECT_EQ(Game.Levtop, 1) << pack;
    }
    EXPECT_EQ(Log().find("secret"), std::string::npos);
    EXPECT_EQ(ReadFile(folder / "secret"), "7 secret\n");
    EXPECT_TRUE(fs::is_symlink(folder / "prog/levs/B/inc.val"));
}

// A pipe in the place of the editor's working copy is not read: the pass
// returns at once, instead of waiting for a writer that never comes, and the
// run ends as on a level that cannot be opened, saying why.
class PipeForAFile : public PlayTest {};
TEST_F(PipeForAFile, TheWorkingCopyDoesNotStopTheGame) {
    std::filesystem::remove(folder / "levs/MyLevels/Editmode.txt");
    ASSERT_EQ(mkfifo((folder / "levs/MyLevels/Editmode.txt").c_str(), 0600), 0);
    Game.LevelNumber = EditorLevelNumber;
    Game.GameMode = ModeLoadLevel;
    ModeLoopPass();
    EXPECT_EQ(Game.QuitRequested, 1);
    EXPECT_NE(LogSoFar(folder).find("Editmode.txt"), std::string::npos);
    EXPECT_STREQ(ce::LastError(), "not a plain file");
}
