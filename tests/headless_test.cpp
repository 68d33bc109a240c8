// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless runner: its options, key scripts, trace and determinism.
#include <gtest/gtest.h>

#include "platform/desktop/instance_socket.h"
#include "platform/services/folder_lock.h"
#include "tests/support/support.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {
TEST(Headless, SameScriptGivesTheSameTrace) {
    TempFolder folder;
    AddSounds(folder);
    WriteFile(folder / "keys.txt", "# walk about\n0 Right\n3-12 Down Hash\n20 Record\n");
    std::vector<std::string> traces;
    for (const char* name : {"a.txt", "b.txt"}) {
        auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "keys.txt", "--trace",
                               folder / name});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        traces.push_back(ReadFile(folder / name));
    }
    EXPECT_EQ(traces[0], traces[1]);
    auto lines = ReadLines(folder / "a.txt");
    ASSERT_EQ(lines.size(), 20u);  // Record at pass 20 ends the program after pass 19
    EXPECT_EQ(JsonNumber(lines[0], "tick"), 100000);
    EXPECT_EQ(JsonNumber(lines[19], "tick"), 100190);
    EXPECT_EQ(JsonRaw(lines[0], "keys"), "[\"Right\"]");
    EXPECT_EQ(JsonRaw(lines[3], "keys"), "[\"Down\",\"Hash\"]");
}

TEST(Headless, PassesEndsTheRun) {
    TempFolder folder;
    AddSounds(folder);
    auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--passes", "5", "--trace", folder / "t.txt",
                           "--state", folder / "s.json"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ReadLines(folder / "t.txt").size(), 5u);
    std::string state = ReadFile(folder / "s.json");
    EXPECT_EQ(JsonNumber(state, "GameThreadStop"), 1);
    EXPECT_EQ(JsonNumber(state, "Difficulty"), 2);
}

TEST(Headless, BadKeyScriptsAreRefusedWithTheirLine) {
    TempFolder folder;
    struct {
        const char* script;
        const char* message;
    } cases[] = {{"0 Up\n1 Jump\n", "line 2"}, {"x Up\n", "line 1"},          {"5-3 Up\n", "line 1"},
                 {"\n\n7\n", "line 3"},          {"2 Up\n66 Wheel\n", "line 2"}};
    for (const auto& c : cases) {
        WriteFile(folder / "keys.txt", c.script);
        auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "keys.txt"});
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

// A key script must be a plain file: a folder, a pipe or a device is named
// and refused at once rather than read as no keys, waited on or read for ever.
TEST(Headless, AKeyScriptThatIsNoPlainFileIsRefused) {
    namespace fs = std::filesystem;
    TempFolder folder;
    fs::create_directories(folder / "folder");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero");
    for (const char* name : {"folder", "pipe", "zero", "missing"}) {
        auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / name});
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.errors.find("cannot read key script " + (folder / name) + " ("), std::string::npos) << run.errors;
    }
}

TEST(Headless, BadOptionsAreRefused) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--passes", "x"},
                                          {"--headless", "--shot", "3"}, {"--frobnicate"}, {"--passes", "3"}}) {
        EXPECT_EQ(RunMoxtrel(args).exitCode, 2) << args.back();
    }
}

TEST(Headless, HelpListsTheKeys) {
    TempFolder folder;
    std::string command = "'" MOXTREL_BIN "' --help > '" + (folder / "help") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string help = ReadFile(folder / "help");
    for (const char* text : {"--headless", "--shot N=FILE", "F10", "Soft 1", "Backspace"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

// One copy per user: a listener of ours answers; one of another user does not.
TEST(SingleInstance, OurOwnCopyAnswersAndIsRaised) {
    TempFolder folder;
    chmod(folder.path().c_str(), 0700);
    std::string path = folder / "moxtrel.sock";
    std::atomic<int> raised{0};
    ASSERT_TRUE(instance::Listen(path, [&] { raised++; }));
    EXPECT_TRUE(instance::Answers(path));
    EXPECT_TRUE(instance::SendRaise(path));
    for (int i = 0; i < 100 && raised == 0; i++) usleep(10000);
    instance::StopListening();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(instance::Answers(path));
}

TEST(SingleInstance, AnotherUsersSocketIsNotUs) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    TempFolder folder;
    std::string path = folder / "moxtrel.sock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        int s = socket(AF_UNIX, SOCK_STREAM, 0);
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        chmod(path.c_str(), 0777);
        if (setuid(65534) != 0) _exit(1);
        listen(s, 4);
        (void)!write(ready[1], "x", 1);
        for (;;) {
            int c = accept(s, nullptr, nullptr);
            if (c >= 0) close(c);
        }
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_FALSE(instance::Answers(path));
    EXPECT_FALSE(instance::SendRaise(path));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// The lock decides which copy is first, in one step: the second try finds it taken.
TEST(SingleInstance, TheLockIsTakenOnce) {
    TempFolder folder;
    EXPECT_EQ(instance::ClaimFirstCopy(folder.path()), instance::Claim::First);
    EXPECT_EQ(instance::ClaimFirstCopy(folder.path()), instance::Claim::Running);
    EXPECT_EQ(instance::ClaimFirstCopy(""), instance::Claim::Alone);
}

// The runtime folder is checked, not assumed: a shared one is passed over,
// the fallback is made private when it is ours and refused when it is not.
TEST(SingleInstance, OnlyAPrivateFolderOfOursHoldsTheSocket) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to make another user's folder";
    TempFolder folder;
    std::string fallback = folder / ("moxtrel-" + std::to_string(getuid()));
    std::string shared = folder / "shared";
    std::filesystem::create_directories(shared);
    chmod(shared.c_str(), 0755);
    setenv("TMPDIR", folder.path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", shared.c_str(), 1);
    std::string problem;
    EXPECT_EQ(instance::RuntimeFolder(problem), fallback);
    struct stat info {};
    ASSERT_EQ(lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    chmod(fallback.c_str(), 0777);
    EXPECT_EQ(instance::RuntimeFolder(problem), fallback);
    ASSERT_EQ(lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "made private again";
    ASSERT_EQ(chown(fallback.c_str(), 65534, 65534), 0);
    EXPECT_EQ(instance::RuntimeFolder(problem), "");
    EXPECT_EQ(problem, fallback + " is not a folder of yours");
    std::filesystem::remove(fallback);
    std::filesystem::create_directory_symlink(shared, fallback);
    EXPECT_EQ(instance::RuntimeFolder(problem), "") << "a link is not a folder of ours";
    unsetenv("TMPDIR");
    unsetenv("XDG_RUNTIME_DIR");
}

// A client that connects and says nothing neither keeps others from being
// heard nor keeps the listener from stopping.
TEST(SingleInstance, ASilentClientHoldsNothing) {
    TempFolder folder;
    chmod(folder.path().c_str(), 0700);
    std::string path = folder / "moxtrel.sock";
    std::atomic<int> raised{0};
    ASSERT_TRUE(instance::Listen(path, [&] { raised++; }));
    std::vector<int> silent;
    for (int i = 0; i < 8; i++) {  // more than the queue holds
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        int s = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        silent.push_back(s);
    }
    EXPECT_TRUE(instance::SendRaise(path));
    for (int i = 0; i < 500 && raised == 0; i++) usleep(10000);
    EXPECT_EQ(raised, 1);
    instance::StopListening();  // while the silent clients still hold their connections
    for (int s : silent) close(s);
    EXPECT_FALSE(instance::Answers(path));
}

// A folder left at the socket's path does not switch the single copy off.
TEST(SingleInstance, AFolderAtTheSocketsPathIsReplaced) {
    TempFolder folder;
    chmod(folder.path().c_str(), 0700);
    std::string path = folder / "moxtrel.sock";
    std::filesystem::create_directories(path);
    ASSERT_TRUE(instance::Listen(path, [] {}));
    EXPECT_TRUE(instance::Answers(path));
    instance::StopListening();
}

TEST(Desktop, WithoutADisplayItSaysSoAndEnds) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" MOXTREL_BIN "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char buffer[4096] = {};
    size_t length = fread(buffer, 1, sizeof(buffer) - 1, out);
    int status = pclose(out);
    std::string text(buffer, length);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("no display"), std::string::npos);
}
}  // namespace

namespace {
// A program folder with one pack of one level, ready to play.
void OnePackOfOneLevel(const TempFolder& folder) {
    AddSounds(folder);
    WriteFile(folder / "levs/MOXOne/a.lev", "RuffFormat\n0\nAnn\nFirst\n8\n3\nWWWWWWWW\nWS    xW\nWWWWWWWW\n");
    WriteFile(folder / "levs/MyLevels/Editmode.txt", "RuffFormat\n0\nAuthor Here\n\n24\n29\n");
}

std::vector<long> Column(const std::vector<std::string>& lines, const char* field) {
    std::vector<long> values;
    for (const auto& line : lines) values.push_back(JsonNumber(line, field));
    return values;
}

TEST(Headless, FromTheStartIntoALevelAndThroughIt) {
    TempFolder folder;
    OnePackOfOneLevel(folder);
    // Play, then start level 1, then walk right to the open exit once the view has settled.
    WriteFile(folder / "keys.txt", "5 Action\n10 Action\n50-120 Right\n");
    auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "keys.txt", "--passes", "160",
                           "--trace", folder / "t.txt", "--shot", "3=" + (folder / "title.png")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto lines = ReadLines(folder / "t.txt");
    ASSERT_EQ(lines.size(), 160u);
    auto modes = Column(lines, "GameMode");
    EXPECT_EQ(modes[0], 1);                    // the scan, then the title
    EXPECT_EQ(JsonNumber(lines[6], "TitlePage"), 2);  // the chooser
    EXPECT_EQ(modes[10], 4);
    EXPECT_EQ(modes[11], 5);                   // loaded, playing
    EXPECT_EQ(JsonRaw(lines[1], "songs"), "[\"+ThemeA.xm\"]");
    EXPECT_EQ(JsonRaw(lines[11], "songs"), "[\"-ThemeA.xm\"]");
    size_t completed = std::find(modes.begin(), modes.end(), 7) - modes.begin();
    ASSERT_LT(completed, modes.size());
    EXPECT_EQ(modes[completed + 1], 1);  // the pack's only level: back to the title
    EXPECT_EQ(JsonRaw(lines[completed + 1], "sounds"), "[\"Level Complete.wav\"]");
    EXPECT_EQ(ReadFile(folder / "levs/MOXOne/inc.val"), "1");
    EXPECT_FALSE(ReadFile(folder / "title.png").empty());
}

// An output that cannot be written ends the run with its name and a
// failure status, not with 0 as if the run had done what it was asked.
TEST(Headless, AnOutputThatCannotBeWrittenFailsTheRun) {
    TempFolder folder;
    OnePackOfOneLevel(folder);
    struct Case {
        const char* option;
        std::string value, named;
    } cases[] = {
        {"--trace", "/dev/full", "/dev/full"},
        {"--trace", folder / "missing/t.txt", folder / "missing/t.txt"},
        {"--state", "/dev/full", "/dev/full"},
        {"--state", folder / "missing/s.json", folder / "missing/s.json"},
        {"--shot", "2=/dev/full", "/dev/full"},
        {"--shot", "2=" + (folder / "missing/p.png"), folder / "missing/p.png"},
    };
    for (const Case& c : cases) {
        auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--passes", "5", c.option, c.value});
        EXPECT_EQ(run.exitCode, 1) << c.option << " " << c.value << ": " << run.errors;
        EXPECT_NE(run.errors.find("cannot write " + c.named), std::string::npos) << run.errors;
    }
}

// The game's paths use '\\' as their separator and hold 255 characters: a
// program folder whose path would be read otherwise, or cut, is refused by name.
TEST(Headless, AProgramFolderTheGamesPathsCannotHoldIsRefused) {
    TempFolder folder;
    std::string backslash = folder / "x\\y", longer = folder / std::string(210, 'p');
    for (const std::string& root : {backslash, longer}) {
        std::filesystem::create_directories(root + "/levs");
        auto run = RunMoxtrel({"--headless", "--root", root, "--passes", "3"});
        EXPECT_EQ(run.exitCode, 2) << run.errors;
        EXPECT_NE(run.errors.find("moxtrel: " + root + ": a program folder"), std::string::npos) << run.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "x/y")) << "the folder the path would have been read as";
    EXPECT_FALSE(std::filesystem::exists(backslash + "/debuglog.txt"));
}

// Two runs on one program folder: the second waits for the first to end
// instead of both rewriting the index at once (one of them then found none).
TEST(Headless, TwoRunsOnOneFolderTakeTurns) {
    TempFolder folder;
    OnePackOfOneLevel(folder);
    std::vector<std::string> args = {"--headless", "--root", folder.path(), "--passes", "400"};
    RunResult runs[2];
    std::thread other([&] { runs[1] = RunMoxtrel(args); });
    runs[0] = RunMoxtrel(args);
    other.join();
    for (const RunResult& run : runs) {
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.errors.find("not written"), std::string::npos) << run.errors;
    }
    // Deterministically: a copy that holds the folder is waited for.
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    pid_t holder = fork();
    if (holder == 0) {
        (void)!write(held[1], TryLockFolder(folder.path()) == FolderLock::Taken ? "y" : "n", 1);
        usleep(300000);
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(held[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    RunResult waiting = RunMoxtrel(args);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(waiting.exitCode, 0) << waiting.errors;
    EXPECT_NE(waiting.errors.find(folder.path() + " is in use by another copy; waiting for it to end"), std::string::npos)
        << waiting.errors;
    EXPECT_FALSE(ReadLines(folder / "levs/LevelList.txt").empty());
}

// A run that ends on a failure says which file and why in one line on
// stderr, and ends with 1; a level that cannot be opened is tried once.
TEST(Failures, AMissingSoundEndsTheRunWithOneLineAndOne) {
    TempFolder folder;
    OnePackOfOneLevel(folder);
    std::filesystem::remove(folder / "audio/beam.wav");
    std::filesystem::remove(folder / "audio/click.wav");
    WriteFile(folder / "keys.txt", "3 Down\n");
    auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "keys.txt", "--passes", "100",
                           "--trace", folder / "t.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "moxtrel: " + (folder / "audio/click.wav") + ": File not found\n");  // the first failure
    EXPECT_EQ(ReadLines(folder / "t.txt").size(), 3u);  // the key's message at pass 3 ends it
}

TEST(Failures, ALevelThatCannotBeOpenedIsTriedOnce) {
    TempFolder folder;
    OnePackOfOneLevel(folder);
    std::filesystem::remove(folder / "levs/MyLevels/Editmode.txt");
    // Play, then Volume Down: the working copy, which is not there, as a level.
    WriteFile(folder / "keys.txt", "5 Action\n10 VolDown\n");
    auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "keys.txt", "--passes", "40"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors,
              "moxtrel: " + (folder / "levs/MyLevels/Editmode.txt") + ": cannot be opened (No such file or directory)\n");
    std::string log = ReadFile(folder / "debuglog.txt");
    size_t loads = 0;
    for (size_t at = log.find("About to load level : "); at != std::string::npos; at = log.find("About to load level : ", at + 1))
        loads++;
    EXPECT_EQ(loads, 1u);
}

TEST(Headless, QuitEndsAtTheNextKeyDown) {
    TempFolder folder;
    OnePackOfOneLevel(folder);
    WriteFile(folder / "keys.txt", "3 Down\n5 Down\n7 Down\n9 Down\n11 Action\n20 Left\n");
    auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "keys.txt", "--passes", "100",
                           "--trace", folder / "t.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    auto lines = ReadLines(folder / "t.txt");
    ASSERT_EQ(lines.size(), 20u);  // the Left key's message at pass 20 ends it
    EXPECT_EQ(JsonNumber(lines[11], "QuitRequested"), 1);
    EXPECT_EQ(JsonNumber(lines[11], "MenuCursor"), 5);
}
}  // namespace

namespace {
TEST(Headless, ALevelBuiltInTheEditorIsPlayedAtTheNextStart) {
    TempFolder folder;
    OnePackOfOneLevel(folder);
    // Title, "Editor"; a row of platform by block fill, an exit, a start point;
    // the editor menu's "Full Save"; the name "ab" and two ratings; "DONE".
    WriteFile(folder / "build.txt",
              "3 Down\n5 Action\n"
              "10 Down\n14 Left\n18 Left\n22 VolDown\n24 Right\n28 Right\n32 Right\n36 Right\n40 Right\n44 Right\n"
              "48 Soft1\n50 Up\n54 Left\n58 9\n60 Soft1\n62 4\n64 Left\n68 Left\n72 Left\n76 Left\n80 Soft1\n"
              "84 5\n90 Down\n98 Down\n106 Down\n114 Down\n120 Action\n"
              "126 2\n210 2\n212 2\n"
              "295 Down\n297 3\n300 Down\n302 1\n"
              "305 Down\n307 Down\n309 Down\n311 Down\n313 Down\n315 Down\n317 Down\n319 Down\n325 Action\n"
              "330 Record\n");
    auto build = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "build.txt", "--shot",
                             "60=" + (folder / "editor.png"), "--shot", "300=" + (folder / "form.png")});
    ASSERT_EQ(build.exitCode, 0) << build.errors;
    std::string saved = ReadFile(folder / "levs/MyLevels/ab.lev");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.substr(0, 35), "RuffFormat\n55\nAuthor Here\nab\n24\n29\n");
    auto rows = ReadLines(folder / "levs/MyLevels/ab.lev");
    ASSERT_EQ(rows.size(), 35u);
    EXPECT_EQ(rows[6 + 14].substr(12, 7), " S   X ");
    EXPECT_EQ(rows[6 + 15].substr(12, 7), "1111111");

    // Next start: the MyLevels pack (the second) holds it; play it to its exit.
    WriteFile(folder / "play.txt", "5 Action\n10 Down\n15 Action\n60-130 Right\n");
    auto play = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "play.txt", "--passes", "140",
                            "--trace", folder / "t.txt"});
    ASSERT_EQ(play.exitCode, 0) << play.errors;
    auto lines = ReadLines(folder / "t.txt");
    bool completed = false;
    for (const auto& line : lines) completed = completed || (JsonNumber(line, "GameMode") == 7 && JsonNumber(line, "CurrentPack") == 2);
    EXPECT_TRUE(completed);
}
}  // namespace

namespace {
// Save Temp, then Full Save as "ab", each where its file cannot be made (a
// folder stands in the way, as root too): each pass that fails has a notice
// in the trace, and the game goes on in the editor with the tile placed.
TEST(Notices, FailedSavesAreInTheTraceAndTheLevelStaysOpen) {
    TempFolder folder;
    OnePackOfOneLevel(folder);
    std::filesystem::create_directories(folder / "levs/MyLevels/Editmode.txt.tmp");
    std::filesystem::create_directories(folder / "levs/MyLevels/ab.lev.tmp");
    WriteFile(folder / "keys.txt",
              "3 Down\n5 Action\n10 Soft1\n"                        // the editor; a platform at the cursor
              "12 4\n13 Down\n14 Soft1\n16 9\n17 Right\n18 Soft1\n"  // a start below it, an exit beside that
              "20 5\n26 Down\n32 Action\n"                          // Save Temp
              "40 5\n46 Down\n54 Down\n62 Down\n70 Down\n78 Action\n"  // Full Save: the rating form
              "84 2\n168 2\n170 2\n"                                // the name "ab"
              "253 Down\n255 3\n258 Down\n260 1\n"                 // two ratings
              "263 Down\n265 Down\n267 Down\n269 Down\n271 Down\n273 Down\n275 Down\n277 Down\n283 Action\n"  // DONE
              "290 Record\n");
    auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--keys", folder / "keys.txt", "--trace",
                           folder / "t.txt", "--state", folder / "s.json"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto lines = ReadLines(folder / "t.txt");
    EXPECT_EQ(JsonNumber(lines.back(), "GameMode"), 9);
    // Why the file could not be made is the system's word; the rest is ours.
    std::string told, said;
    for (const auto& line : lines) {
        std::string notices = JsonRaw(line, "notices");
        if (notices.empty()) continue;
        std::string file = told.empty() ? "Editmode.txt" : "ab.lev";
        EXPECT_EQ(JsonNumber(line, "pass"), told.empty() ? 32 : 283);
        EXPECT_EQ(notices.rfind("[\"" + (folder / "levs/MyLevels/") + file + ": not written (", 0), 0u) << notices;
        EXPECT_TRUE(notices.ends_with("): the level is still open in the editor\"]")) << notices;
        told += notices.substr(2, notices.size() - 4) + "\n";
        said += "moxtrel: " + notices.substr(2, notices.size() - 4) + "\n";
    }
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2) << told;
    EXPECT_EQ(run.errors, said);
    std::string cells = JsonRaw(ReadFile(folder / "s.json"), "Cells");
    size_t row14 = 0;
    for (int row = 0; row < 14; row++) row14 = cells.find("\",\"", row14) + 3;
    EXPECT_EQ(cells.substr(row14 + 14, 1), "1");  // the platform placed at the cursor's start
    EXPECT_FALSE(std::filesystem::exists(folder / "levs/MyLevels/ab.lev"));
}
}  // namespace

namespace {
// Without levs/ the player is told where the game looked and what to do, on
// the first pass of the trace and on stderr, and only there.
TEST(Notices, AStartWithoutLevsNamesTheFolder) {
    TempFolder folder;
    AddSounds(folder);
    auto run = RunMoxtrel({"--headless", "--root", folder.path(), "--passes", "20", "--trace", folder / "t.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::string notice = (folder / "levs") +
                         ": cannot be read, no level packs found; put each pack, a folder of .lev files, in this "
                         "folder and start again";
    auto lines = ReadLines(folder / "t.txt");
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(JsonRaw(lines[0], "notices"), "[\"" + notice + "\"]");
    for (size_t pass = 1; pass < lines.size(); pass++) EXPECT_EQ(JsonRaw(lines[pass], "notices"), "") << pass;
    EXPECT_EQ(run.errors, "moxtrel: " + notice + "\n");
}
}  // namespace
