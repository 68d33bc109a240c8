// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the game's files live: the executable's folder, or for an installed
// copy a folder of the player's own, made and topped up from the installation.
#include "host/user_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/support.h"

namespace {
namespace fs = std::filesystem;

TEST(UserFolder, XdgFoldersAndTheirDefaults) {
    struct Case {
        const char* name;
        const char* home;
        const char* data;    // XDG_DATA_HOME, or nullptr for none
        const char* config;  // XDG_CONFIG_HOME
        std::string dataFolder, configFolder;
    };
    // Each row gives the name, HOME, the two variables and then the two folders expected. A
    // variable replaces the whole default base, so "/data" leads to "/data/moxtrel" with no
    // ".local/share" in between.
    const Case cases[] = {
        {"defaults under the home", "/home/ann", nullptr, nullptr, "/home/ann/.local/share/moxtrel",
         "/home/ann/.config/moxtrel"},
        {"the variables", "/home/ann", "/data", "/config", "/data/moxtrel", "/config/moxtrel"},
        {"empty variables count as unset", "/home/ann", "", "", "/home/ann/.local/share/moxtrel",
         "/home/ann/.config/moxtrel"},
        {"relative paths are ignored", "/home/ann", "data", "config", "/home/ann/.local/share/moxtrel",
         "/home/ann/.config/moxtrel"},
    };
    for (const Case& c : cases) {
        setenv("HOME", c.home, 1);
        // nullptr removes the variable while "" sets it to nothing. The two are different states
        // of the environment, though both must lead to the default.
        if (c.data) setenv("XDG_DATA_HOME", c.data, 1);
        else unsetenv("XDG_DATA_HOME");
        if (c.config) setenv("XDG_CONFIG_HOME", c.config, 1);
        else unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(UserDataFolder(), c.dataFolder) << c.name;
        EXPECT_EQ(UserConfigFolder(), c.configFolder) << c.name;
    }
}

// The choice turns on where a levs folder is found: beside the executable, or in the share folder
// reached from the executable's own. The executables themselves are not created, so only their
// paths count.
TEST(UserFolder, TheExecutablesFolderOrThePlayersOwn) {
    TempFolder folder;
    // Puts the player's folder inside the temporary one. The path has to be absolute, as a
    // relative value would be ignored.
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    fs::create_directories(folder / "build/levs");
    fs::create_directories(folder / "usr/bin");
    fs::create_directories(folder / "usr/share/moxtrel/levs");
    fs::create_directories(folder / "empty");

    ProgramFolders build = ChooseProgramFolders(folder / "build/moxtrel", "../share/moxtrel");
    EXPECT_EQ(build.program, folder / "build");
    EXPECT_EQ(build.audio, folder / "build/audio");
    EXPECT_EQ(build.installed, "");

    // There is no usr/bin/levs, but usr/bin/../share/moxtrel/levs exists. The program folder moves
    // to the player's data folder, while the audio is still read from the installation.
    ProgramFolders installed = ChooseProgramFolders(folder / "usr/bin/moxtrel", "../share/moxtrel");
    EXPECT_EQ(installed.program, folder / "xdg/moxtrel");
    EXPECT_EQ(installed.audio, folder / "usr/share/moxtrel/audio");
    EXPECT_EQ(installed.installed, folder / "usr/share/moxtrel");

    // Neither place has levels, so the executable's folder is the fallback and the empty installed
    // path says that there is nothing to copy from.
    ProgramFolders nothing = ChooseProgramFolders(folder / "empty/moxtrel", "../share/moxtrel");
    EXPECT_EQ(nothing.program, folder / "empty");
    EXPECT_EQ(nothing.installed, "");
}

TEST(UserFolder, CopiesAreThePlayersToChange) {
    TempFolder folder;
    WriteFile(folder / "install/levs/MyLevels/Editmode.txt", "RuffFormat\n");
    // A read-only source: a copy that took over its permissions would leave the player with a
    // level he cannot save, which the S_IWUSR check below would catch.
    chmod((folder / "install/levs/MyLevels/Editmode.txt").c_str(), 0444);
    ProgramFolders folders{folder / "player", folder / "install/audio", folder / "install"};
    std::string error, problems;
    ASSERT_TRUE(UpdateUserFolder(folders, error, problems)) << error;
    EXPECT_EQ(problems, "");
    std::string copy = folder / "player/levs/MyLevels/Editmode.txt";
    EXPECT_EQ(ReadFile(copy), "RuffFormat\n");
    struct stat info {};
    ASSERT_EQ(stat(copy.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
    // Files are staged under a .part name and then renamed, so none may be left after a complete
    // run.
    EXPECT_FALSE(fs::exists(copy + ".part"));
}

// An installation of one pack of two levels, and the player's folder made from it.
class Seeding : public ::testing::Test {
protected:
    // The player's folder is not made here: each test prepares what should already be there before
    // the first Update.
    void SetUp() override {
        WriteFile(folder / "install/levs/P/a.lev", "RuffFormat\nA\n");
        WriteFile(folder / "install/levs/P/b.lev", "RuffFormat\nB\n");
        WriteFile(folder / "victim", kPlayersOwn);
    }
    // Clears the problems first, so that each call shows only its own. The error text is dropped,
    // as these tests go by the result and the problems.
    bool Update() {
        ProgramFolders folders{player(), folder / "install/audio", folder / "install"};
        std::string error;
        problems.clear();
        return UpdateUserFolder(folders, error, problems);
    }
    std::string player() const { return folder / "player"; }
    static constexpr const char* kPlayersOwn = "the player's own file\n";
    TempFolder folder;
    std::string problems;
};

TEST_F(Seeding, APlantedPartIsNotWrittenThrough) {
    fs::create_directories(player() + "/levs/P");
    // The link sits at the very name where a.lev would be staged, so a plain open for writing
    // would follow it and overwrite the victim.
    fs::create_symlink(folder / "victim", player() + "/levs/P/a.lev.part");
    ASSERT_TRUE(Update());
    EXPECT_EQ(ReadFile(folder / "victim"), kPlayersOwn);
    // Had the link been renamed into place, a.lev would exist and lead to the victim. One failed
    // file is reported while Update still succeeds and b.lev is copied.
    EXPECT_FALSE(fs::exists(player() + "/levs/P/a.lev"));
    EXPECT_EQ(ReadFile(player() + "/levs/P/b.lev"), "RuffFormat\nB\n");
    EXPECT_NE(problems.find("cannot copy " + folder / "install/levs/P/a.lev"), std::string::npos) << problems;
}

TEST_F(Seeding, ALinkedPackFolderReceivesNothing) {
    fs::create_directories(folder / "outside");
    fs::create_directories(player() + "/levs");
    // Here the link is the pack folder itself, so staged files with ordinary names would still end
    // up outside the player's folder.
    fs::create_symlink(folder / "outside", player() + "/levs/P");
    ASSERT_TRUE(Update());
    EXPECT_TRUE(fs::is_empty(folder / "outside"));
    EXPECT_NE(problems.find("is not a folder of your own"), std::string::npos) << problems;
}

// A list that cannot be written leaves nothing copied, so that the next start
// copies it all; a removed file stays removed once listed.
TEST_F(Seeding, ACutShortSeedingIsFinishedWithoutBringingBackARemovedFile) {
    // A folder takes the name under which the list is first written, and its subfolder keeps a
    // simple remove from clearing it.
    fs::create_directories(player() + "/.installed-files.tmp/full");  // in the way, as a full disk would be
    ASSERT_TRUE(Update());
    EXPECT_NE(problems.find("cannot write " + player() + "/.installed-files"), std::string::npos) << problems;
    EXPECT_FALSE(fs::exists(player() + "/levs/P/a.lev"));
    EXPECT_FALSE(fs::exists(player() + "/levs/P/a.lev.part"));
    fs::remove_all(player() + "/.installed-files.tmp");
    ASSERT_TRUE(Update());
    // The list holds paths relative to the player's folder, one to a line and sorted.
    EXPECT_EQ(ReadFile(player() + "/.installed-files"), "levs/P/a.lev\nlevs/P/b.lev\n");
    // From here a.lev is listed, absent and without a .part file, which together mean that the
    // player removed it.
    fs::remove(player() + "/levs/P/a.lev");
    ASSERT_TRUE(Update());
    EXPECT_FALSE(fs::exists(player() + "/levs/P/a.lev"));
}

// Killed between the list and the renames: the staged copy is finished.
TEST_F(Seeding, AStagedCopyLeftBehindIsFinished) {
    WriteFile(player() + "/.installed-files", "levs/P/a.lev\nlevs/P/b.lev\n");
    // Cut off in the middle of a word, so renaming it as it stands would leave a broken level. The
    // full text expected below can only come from copying the installed file again.
    WriteFile(player() + "/levs/P/a.lev.part", "RuffFor");
    ASSERT_TRUE(Update());
    EXPECT_EQ(problems, "");
    EXPECT_EQ(ReadFile(player() + "/levs/P/a.lev"), "RuffFormat\nA\n");
    EXPECT_FALSE(fs::exists(player() + "/levs/P/a.lev.part"));
    EXPECT_FALSE(fs::exists(player() + "/levs/P/b.lev"));  // listed and not staged: the player removed it
}

TEST_F(Seeding, AListThatIsNoPlainFileStopsNothingAndCopiesNothing) {
    fs::create_directories(player());
    // Reading the pipe would wait for a writer and reading /dev/zero would not end, so the kind of
    // file has to be settled before any read.
    for (const char* kind : {"pipe", "endless"}) {
        // Does nothing in the first round. In the second it clears the pipe, so that the link can
        // take its name.
        fs::remove(player() + "/.installed-files");
        if (std::string(kind) == "pipe") ASSERT_EQ(mkfifo((player() + "/.installed-files").c_str(), 0600), 0);
        else fs::create_symlink("/dev/zero", player() + "/.installed-files");
        ASSERT_TRUE(Update());
        EXPECT_NE(problems.find("cannot read " + player() + "/.installed-files: not a plain file"), std::string::npos)
            << kind << ": " << problems;
        // Without a readable list, a removed file cannot be told from one not yet copied, so not
        // even the pack folder is made.
        EXPECT_FALSE(fs::exists(player() + "/levs/P")) << kind;
    }
}

TEST(UserFolder, TheExecutablesOwnFolderIsLeftAlone) {
    TempFolder folder;
    // An empty installed path marks a program that runs from its own folder: the update succeeds
    // without creating that folder.
    ProgramFolders folders{folder / "build", folder / "build/audio", ""};
    std::string error, problems;
    EXPECT_TRUE(UpdateUserFolder(folders, error, problems));
    EXPECT_FALSE(fs::exists(folder / "build"));
}
}  // namespace
