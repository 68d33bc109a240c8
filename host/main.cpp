// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Picks the back end, reads the host's command line and runs the game.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/shell.h"
#include "core/game_state.h"
#include "host/key_help.h"
#include "host/png.h"
#include "host/report.h"
#include "host/user_folder.h"
#include "host/window_module.h"
#include "platform/api/display.h"
#include "platform/api/failure.h"
#include "platform/api/winuser.h"
#include "platform/headless/headless.h"
#include "platform/services/folder_lock.h"
#include "platform/services/key_script.h"
#include "platform/services/notice.h"
#include "platform/services/paths.h"
#include "platform/services/safe_files.h"

#ifndef MOXTREL_VERSION
// Stands in when the build does not define a version.
#define MOXTREL_VERSION "0.0"
#endif
// Where an installation puts the data, from the program's folder.
#ifndef MOXTREL_INSTALLED_DATA
#define MOXTREL_INSTALLED_DATA "../share/moxtrel"
#endif

namespace {
// The exit status for a command line that cannot be used, kept apart from the 1 of a run that
// failed.
constexpr int kUsage = 2;
// A run whose trace, state, shot or recording could not be written has not done what it was asked.
constexpr int kOutputFailed = 1;

// Follows the link Linux keeps to the running program, so the answer does not depend on the
// working directory or on argv. If the link cannot be read, the made-up path makes the root
// directory the program's folder.
std::string ExecutablePath() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("/moxtrel") : path.string();
}

// The window module, loaded when a run first needs it: where an installation
// puts it, else beside the program, else in the build that made the program.
const WindowModule* Window() {
    // The initialiser of a static runs once, so a failed load is remembered as well: later calls
    // give null without trying again or repeating the message.
    static const WindowModule* const module = []() -> const WindowModule* {
        std::filesystem::path folder = std::filesystem::path(ExecutablePath()).parent_path();
        std::string problem;
        for (const char* place : {MOXTREL_INSTALLED_WINDOW_MODULE, MOXTREL_WINDOW_MODULE, MOXTREL_BUILT_WINDOW_MODULE}) {
            // Joining with / keeps an absolute place as it is and puts a relative one under the
            // program's folder. The handle is not closed, because the functions reached through
            // the module are called for the rest of the run.
            void* handle = dlopen((folder / place).c_str(), RTLD_NOW | RTLD_LOCAL);
            // A library that loads but lacks the entry counts as a failure too, and the next place
            // is tried. Only the problem of the last place is printed.
            void* entry = handle ? dlsym(handle, kWindowModuleEntry) : nullptr;
            if (entry) return reinterpret_cast<const WindowModule* (*)()>(entry)();
            problem = dlerror();
        }
        std::fprintf(stderr, "moxtrel: cannot load the window: %s\n", problem.c_str());
        return nullptr;
    }();
    return module;
}

void PrintHelp() {
    std::printf(
        "Moxtrel Mobile %s: a tile platform game with a level editor.\n\n"
        "usage: moxtrel [--record FILE] [--state FILE]\n"
        "                              play in a window (and write a key script of the session,\n"
        "                              or the game state at its end)\n"
        "       moxtrel --headless [options]\n"
        "       moxtrel --help | --version\n\n"
        "headless options:\n"
        "  --root DIR      the program folder (levs/, audio/, debuglog.txt)\n"
        "  --keys FILE     key script: lines of 'PASS KEY...' or 'FIRST-LAST KEY...'\n"
        "  --passes N      end as a Record key at pass N would (passes 0 to N-1 run)\n"
        "  --trace FILE    one JSON object per pass\n"
        "  --shot N=FILE   after pass N, write the display as a PNG (repeatable)\n"
        "  --state FILE    at the end, write the game state as JSON\n\n"
        "keys (phone key: keyboard):\n",
        MOXTREL_VERSION);
    // Without a window module the keyboard names are left out and the rest of the help still
    // follows, so --help works where no window can be loaded.
    if (const WindowModule* window = Window())
        for (const KeyHelp& help : window->keyHelp()) std::printf("  %-24s %s\n", help.phone, help.keyboard);
    std::printf("\nwhat the keys do:\n");
    for (const ScreenKeys& screen : KeyUses()) {
        std::printf("  %s:\n", screen.screen);
        for (const std::string& line : KeyUseLines(screen)) std::printf("  %s\n", line.c_str());
    }
    std::printf("\nkey script names:");
    for (int key : PhoneKeys()) std::printf(" %s", KeyName(key));
    std::printf(
        "\nother key script lines, sent to the window at the start of each of their passes:\n"
        "  PASS Tap X Y        the stylus (mouse) pressed and lifted at X, Y of the 176 x 220 screen;\n"
        "                      Press, Drag and Release it in turn; RightTap, RightPress, RightDrag,\n"
        "                      RightRelease, MiddleTap; Hover X Y moves it; Wheel N X Y turns the wheel\n"
        "  PASS Command NAME   Undo Redo Copy Paste TestPlay Check, as the editor's desktop keys give them\n"
        "  PASS Type TEXT      the rest of the line typed on the keyboard\n"
        "\neditor (desktop): mouse left paints, right erases, middle picks, the wheel steps the palette;\n"
        "  Ctrl+Z undo, Ctrl+Shift+Z or Ctrl+Y redo, Ctrl+C copy, Ctrl+V paste, F5 test-play, Ctrl+K check");
    std::printf("\n\nThe keys can be changed in %s/keys.conf, with lines such as 'Action = Return Space'\n"
                "(the window's own keys by the names FullScreen, Screenshot, Help, Quieter, Louder, Mute);\n"
                "the window's size, full screen and volume are kept in settings.conf there.\n",
                UserConfigFolder().c_str());
    std::printf("An installed copy keeps levels, progress and screenshots in %s.\n", UserDataFolder().c_str());
}

// Returns the exit status, so that a caller can report a problem and leave in one statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "moxtrel: %s (see moxtrel --help)\n", problem.c_str());
    return kUsage;
}



// Takes a whole decimal number from 0 to 1000000000. On failure value is left as it was.
bool ParseCount(const std::string& text, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    // *end is not 0 when something follows the digits, as in "12x". A number too large for long
    // comes back as LONG_MAX and fails the upper limit, which also keeps the cast to int within
    // range.
    if (text.empty() || *end || parsed < 0 || parsed > 1000000000) return false;
    value = static_cast<int>(parsed);
    return true;
}

// The game's own exit code, or the failure status when the run ended on a
// failure (the game has already said which file and why on stderr).
int RunGame() {
    int result = WinMain(nullptr, nullptr, nullptr, SW_SHOW);
    return result != 0 ? result : FailureExitStatus();
}

bool WriteState(const std::string& path) {
    // No path means that no state was asked for, which counts as success.
    if (path.empty()) return true;
    std::ofstream out(path, std::ios::binary);
    out << StateJson();
    // Closed before the test, because the last buffered bytes are written here and a full disk may
    // show only now.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "moxtrel: cannot write %s\n", path.c_str());
    return false;
}

// One copy per program folder: a second one waits for the first to end
// rather than both writing its files at once.
void LockProgramFolder(const std::string& folder) {
    FolderLock lock = TryLockFolder(folder);
    if (lock == FolderLock::Busy) {
        std::fprintf(stderr, "moxtrel: %s is in use by another copy; waiting for it to end\n", folder.c_str());
        // When the wait fails, lock is still Busy, so control passes the next test and reaches the
        // message about a folder that cannot be locked. The run then goes on without the lock.
        if (WaitLockFolder(folder)) return;
    }
    if (lock == FolderLock::Taken) return;
    // Kept at once, since later library calls may change errno.
    int why = errno;
    std::fprintf(stderr, "moxtrel: %s cannot be locked (%s); another copy could use it at the same time\n",
                 folder.c_str(), std::strerror(why));
}

// Without --root: the executable's folder, or for an installed copy the
// player's own folder, brought up to date with the installation. False, said
// on stderr, when the player's folder cannot be made.
bool UseOwnProgramFolder(std::string& programFolder) {
    // The order matters: the folder is checked, made, locked and only then updated, so that two
    // copies do not update it together. The module path is set last, and programFolder is written
    // only on success.
    ProgramFolders folders = ChooseProgramFolders(ExecutablePath(), MOXTREL_INSTALLED_DATA);
    if (std::string problem = ProgramFolderProblem(folders.program); !problem.empty()) {
        std::fprintf(stderr, "moxtrel: %s\n", problem.c_str());
        return false;
    }
    // An empty path skips the making and the locking; the update below then decides whether the
    // run can go on.
    if (!folders.program.empty()) {
        std::error_code ignored;  // a folder that cannot be made is said by the update
        std::filesystem::create_directories(folders.program, ignored);
        LockProgramFolder(folders.program);
    }
    if (!UpdateUserFolderSaying(folders)) return false;
    programFolder = folders.program;
    // The file name is joined on because a module path names a program and not its folder.
    paths::SetModulePath((std::filesystem::path(programFolder) / "moxtrel").string());
    // Only a copy with an installed folder gets this mapping, from the audio folder under
    // programFolder to the one in folders.audio.
    if (!folders.installed.empty()) paths::MapFolder((std::filesystem::path(programFolder) / "audio").string(), folders.audio);
    return true;
}

// Saves the display, scaled as the window shows it, as screenshots/moxtrel-DATE-TIME.png in the program folder.
void SaveScreenshot(const std::string& programFolder, const std::vector<uint16_t>& pixels, int width, int height,
                    int scale) {
    std::filesystem::path folder = std::filesystem::path(programFolder) / "screenshots";
    std::error_code error;
    // A failure here is not reported by itself: writing the file then fails as well, and the
    // notice below tells the player.
    std::filesystem::create_directories(folder, error);
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path file = folder / (std::string("moxtrel-") + stamp + ".png");
    // The stamp counts whole seconds, so a second picture within the same second gets "-2" after
    // it, the next "-3", and no earlier file is overwritten.
    for (int copy = 2; std::filesystem::exists(file, error); copy++)
        file = folder / (std::string("moxtrel-") + stamp + "-" + std::to_string(copy) + ".png");
    // The product begins with a size_t, so the whole multiplication is done in that type and not
    // in int.
    std::vector<uint16_t> scaled(static_cast<size_t>(width) * scale * height * scale);
    // Each pixel becomes a block of scale by scale equal ones. At scale 3 the columns 0 to 2 read
    // source column 0 and 3 to 5 read column 1, so a display 176 wide gives a picture of 528.
    for (int y = 0; y < height * scale; y++)
        for (int x = 0; x < width * scale; x++)
            scaled[static_cast<size_t>(y) * width * scale + x] = pixels[static_cast<size_t>(y / scale) * width + x / scale];
    if (WritePng(file.string(), scaled, width * scale, height * scale))
        PostNotice("screenshot saved as " + file.string());
    else
        PostNotice("screenshot not saved: cannot write " + file.string());
}

// The help key's page: the keys of the screen the game shows, then those of every screen.
HelpPage ScreenHelp() {
    // Reads the game's state at the moment of the call, so the page fits the screen then showing.
    const ScreenKeys& screen = KeysOfScreen(Game.GameMode, Game.TitlePage);
    HelpPage page{std::string("Keys: ") + screen.screen, {}};
    for (const ScreenKeys* keys : {&screen, &KeyUses().back()})
        for (const KeyUse& use : keys->uses) page.uses.emplace_back(use.keys, use.use);
    return page;
}

// The command line, as the back ends take it.
struct RunOptions {
    // An empty string means that the option was not given.
    std::string root, keys, trace, state, record;
    // -1 means not given. 0 is a real value, which is why RunDesktop tests for >= 0.
    int passes = -1;
    // Keyed by pass, so a second --shot for the same pass replaces the first.
    std::map<int, std::string> shots;
};

// The script and the folder are checked before the trace is opened, so a mistake in them does not
// empty an existing trace file. The back end is set up last, just before the game runs.
int RunHeadless(const RunOptions& run) {
    if (!run.record.empty()) return Usage("--record plays in a window, not --headless");
    HeadlessConfig config;
    if (!run.keys.empty()) {
        std::string text, error;
        if (!safe_files::ReadPlainFile(run.keys, kLargestKeyScript, text, error))
            return Usage("cannot read key script " + run.keys + " (" + error + ")");
        if (!ParseKeyScript(text, config.keys, error)) return Usage(run.keys + ": " + error);
    }
    if (!run.root.empty()) {
        std::error_code error;
        auto root = std::filesystem::absolute(run.root, error);
        if (error || !std::filesystem::is_directory(root)) return Usage("no folder " + run.root);
        // Takes out "." and ".." parts, so "/a/./b/../c" becomes "/a/c", and the check, the lock
        // and the module path all use the same spelling.
        root = root.lexically_normal();
        if (std::string problem = ProgramFolderProblem(root.string()); !problem.empty()) return Usage(problem);
        LockProgramFolder(root.string());
        paths::SetModulePath((root / "moxtrel").string());
    } else if (std::string folder; !UseOwnProgramFolder(folder)) {
        return 1;
    }

    FILE* trace = nullptr;
    // Opened before the game starts, so a path that cannot be written ends the run at once and not
    // after the last pass.
    if (!run.trace.empty() && !(trace = std::fopen(run.trace.c_str(), "w"))) {
        std::fprintf(stderr, "moxtrel: cannot write %s (%s)\n", run.trace.c_str(), std::strerror(errno));
        return kOutputFailed;
    }
    config.passes = run.passes;
    bool shotsWritten = true;
    // Holds references to run and shotsWritten and a copy of the trace pointer, so it may be
    // called only while this function is running and the trace is open. RunGame below keeps to
    // that.
    config.passEnded = [trace, &run, &shotsWritten](int pass, DWORD tick, const std::vector<int>& keys) {
        std::vector<std::string> sounds, songs;
        TakeSoundEvents(sounds, songs);
        std::vector<std::string> notices = TakeNotices();
        if (trace) std::fprintf(trace, "%s\n", TraceLine(pass, tick, keys, notices, sounds, songs).c_str());
        auto shot = run.shots.find(pass);
        if (shot != run.shots.end()) {
            GXDisplayProperties p = GXGetDisplayProperties();
            if (!WritePng(shot->second, display::Snapshot(), static_cast<int>(p.cxWidth), static_cast<int>(p.cyHeight))) {
                std::fprintf(stderr, "moxtrel: cannot write %s\n", shot->second.c_str());
                // A picture that cannot be written does not stop the run; it only changes the exit
                // status at the end.
                shotsWritten = false;
            }
        }
    };
    UseHeadlessBackend(config);
    int result = RunGame();
    bool traced = true;
    if (trace) {
        // Asked before fclose, after which the stream may no longer be used. It catches a write
        // that failed in an earlier pass, which closing alone might not show.
        traced = std::ferror(trace) == 0;
        traced = std::fclose(trace) == 0 && traced;  // closed whatever happened
    }
    if (!traced) std::fprintf(stderr, "moxtrel: cannot write %s (%s)\n", run.trace.c_str(), std::strerror(errno));
    // WriteState stands first because && stops at the first false: the state is written even when
    // the trace or a shot has failed.
    bool written = WriteState(run.state) && traced && shotsWritten;
    // The game's own status wins. Only a run that ended with 0 is turned into kOutputFailed by a
    // missing output.
    return result != 0 ? result : written ? 0 : kOutputFailed;
}

int RunDesktop(const RunOptions& run) {
    // Of the options, only --record and --state may be used with a window; the others are refused
    // here, not silently ignored.
    if (!run.root.empty() || !run.keys.empty() || !run.trace.empty() || run.passes >= 0 || !run.shots.empty())
        return Usage("these options need --headless");
    const WindowModule* window = Window();
    if (!window) return 1;
    if (!window->displayAvailable()) {
        std::fprintf(stderr, "moxtrel: no display to open a window on (try --headless)\n");
        return 1;
    }
    // A second copy writes nothing: the game hands over to the first.
    std::string programFolder;
    // When claimSingleCopy gives false, && skips the folder altogether: it is neither locked nor
    // updated, and programFolder stays empty. Asking in the other order would make a second copy
    // wait for the lock.
    if (window->claimSingleCopy() && !UseOwnProgramFolder(programFolder)) return 1;
    WindowRun windowRun;
    windowRun.recordPath = run.record;
    windowRun.configFolder = UserConfigFolder();
    // Takes its own copy of the folder's name, so it does not depend on this function's variable.
    windowRun.screenshot = [programFolder](const std::vector<uint16_t>& pixels, int width, int height, int scale) {
        SaveScreenshot(programFolder, pixels, width, height, scale);
    };
    windowRun.help = ScreenHelp;
    windowRun.runGame = RunGame;
    // Passed by reference to runWindow, which reports through it whether the recording was
    // written.
    bool recorded = true;
    int result = window->runWindow(windowRun, recorded);
    if (!recorded) std::fprintf(stderr, "moxtrel: cannot write %s\n", run.record.c_str());
    bool written = WriteState(run.state) && recorded;
    return result != 0 ? result : written ? 0 : kOutputFailed;
}

// The back ends a run may use: the one whose switch is on the command line,
// else the last, which needs none.
struct BackendChoice {
    const char* option;
    // Gets all the options read, and must itself refuse those it cannot serve.
    int (*run)(const RunOptions&);
};
// RunDesktop must stay last: main starts from the last entry, and its null option keeps it from
// matching an argument.
constexpr BackendChoice kBackends[] = {{"--headless", RunHeadless}, {nullptr, RunDesktop}};
}  // namespace

int main(int argc, char** argv) {
    // Without a switch the last entry is used.
    const BackendChoice* backend = &kBackends[std::size(kBackends) - 1];
    RunOptions run;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It is taken whatever it looks like: in "--keys --trace" the key script is a file named
        // "--trace". False means that the command line has ended.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        std::string text;
        // The null option is tested first, because comparing a std::string with a null pointer is
        // undefined.
        auto chosen = std::find_if(std::begin(kBackends), std::end(kBackends),
                                   [&arg](const BackendChoice& choice) { return choice.option && arg == choice.option; });
        if (chosen != std::end(kBackends)) {
            backend = chosen;
        } else if (arg == "--help" || arg == "-h") {
            // Acts as soon as it is reached: arguments after it are not looked at, while a mistake
            // before it has already ended the program.
            PrintHelp();
            return 0;
        } else if (arg == "--version") {
            std::printf("moxtrel %s\n", MOXTREL_VERSION);
            return 0;
        } else if (arg == "--record") {
            if (!value(run.record)) return Usage("--record needs a file");
        } else if (arg == "--root") {
            if (!value(run.root)) return Usage("--root needs a folder");
        } else if (arg == "--keys") {
            if (!value(run.keys)) return Usage("--keys needs a file");
        } else if (arg == "--trace") {
            if (!value(run.trace)) return Usage("--trace needs a file");
        } else if (arg == "--state") {
            if (!value(run.state)) return Usage("--state needs a file");
        } else if (arg == "--passes") {
            if (!value(text) || !ParseCount(text, run.passes)) return Usage("--passes needs a number");
        } else if (arg == "--shot") {
            int pass = 0;
            // Split at the first '=', so the file name may contain others: "5=a=b.png" is pass 5
            // and the file "a=b.png". A missing argument gives npos and ends in the same message
            // as one without '='.
            size_t equals = value(text) ? text.find('=') : std::string::npos;
            // The last test refuses an empty file name, as in "5=".
            if (equals == std::string::npos || !ParseCount(text.substr(0, equals), pass) || equals + 1 == text.size())
                return Usage("--shot needs N=FILE");
            run.shots[pass] = text.substr(equals + 1);
        } else {
            return Usage("unknown option " + arg);
        }
    }
    // Called only after the whole line has been read, so --headless may stand before or after the
    // options that need it.
    return backend->run(run);
}
