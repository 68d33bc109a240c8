// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The soak test: the program, headless, under seeded random keys (never
// Record) over the shipped packs and over generated levels of awkward sizes,
// run after run until a budget of passes is spent. After every run: the
// program ended normally within its time, every pass ran in order with the
// clock moving on, every GameMode it showed is one the mode loop knows, and a
// run that stopped before its last pass did so because the game quit.
// A failing run's folder and key script are kept, with the command that replays
// it. The cases kept from earlier findings (--cases: folders of levs/ and a key
// script named keys) run first, within the budget.
//
// Usage: soak --moxtrel PROGRAM --passes N [--seed S] [--keep DIR] [--cases DIR]
//   PROGRAM's folder holds the shipped levs/ and audio/ (as a build leaves it).
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

constexpr int kShortestRun = 500;
constexpr int kLongestRun = 5000;
// A kept case runs this long: its keys reach what it shows well before.
constexpr long kCasePasses = 400;
// Far beyond what a run needs even under the sanitizers: only a hang reaches it.
constexpr auto kStartTimeLimit = std::chrono::seconds(20);
constexpr auto kPassTimeLimit = std::chrono::milliseconds(5);

const std::set<long> kKnownModes = {0, 1, 4, 5, 6, 7, 9, 10, 11, 13, 15, 16};

// Every tile character of the level files.
const std::string kTileCharacters = "!\"()-/12369ACDEHJKLQSVWX\\_cdeoqswx~<>^";
// Header sizes: none, one, the grid's edges and just beyond, far beyond, the
// 32-bit extremes and past them.
const char* const kAwkwardSizes[] = {"0", "1", "2", "22", "24", "29", "146", "149", "150", "151", "166", "167",
                                     "168", "300", "25000", "-1", "-150", "2147483647", "2147483648",
                                     "-2147483648", "-2147483649", "4294967295", "99999999999"};
// Most rows written for a level, and most characters in a row: enough to pass the grid's edges.
constexpr long kMostRows = 170;
constexpr long kLongestRow = 160;

struct WeightedKey {
    const char* name;
    int weight;
};
// Every phone key but Record; the keys of play and menus most often.
const WeightedKey kKeys[] = {{"Up", 8},   {"Down", 8}, {"Left", 10},  {"Right", 10}, {"Action", 8}, {"Soft1", 3},
                             {"Soft2", 3}, {"Back", 2}, {"Home", 1},   {"Call", 1},   {"HangUp", 1}, {"Star", 2},
                             {"Hash", 2},  {"Power", 1}, {"VolUp", 1}, {"VolDown", 1}, {"0", 1},     {"1", 1},
                             {"2", 1},     {"3", 1},     {"4", 1},     {"5", 1},       {"6", 1},     {"7", 1},
                             {"8", 1},     {"9", 1}};
// How a run begins: straight into random keys on the title, into level 1 of
// the start-up pack, or into the editor with the working copy; mostly into a level.
struct Opening {
    const char* keys;
    int weight;
};
const Opening kOpenings[] = {{"", 2}, {"2 Action\n4 Action\n", 5}, {"2 Down\n4 Action\n", 3}};
constexpr int kFirstRandomPass = 6;

struct Options {
    fs::path program;
    long passes = 0;
    unsigned long seed = 1;
    fs::path keep = "soak-failures";
    fs::path cases;
};

using Random = std::mt19937_64;

long Between(Random& random, long low, long high) { return std::uniform_int_distribution<long>(low, high)(random); }
bool Chance(Random& random, int percent) { return Between(random, 1, 100) <= percent; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// One numeric field of a JSON line as the program writes them; false when missing.
bool JsonNumber(const std::string& json, const std::string& name, long& value) {
    std::string key = "\"" + name + "\":";
    size_t at = json.find(key);
    if (at == std::string::npos) return false;
    char* end = nullptr;
    value = std::strtol(json.c_str() + at + key.size(), &end, 10);
    return end != json.c_str() + at + key.size();
}

// The shipped packs as a fresh install has them: levels, logos and the working copy.
void CopyShippedPacks(const fs::path& from, const fs::path& levs) {
    for (const auto& pack : fs::directory_iterator(from / "levs")) {
        if (!pack.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(pack.path())) {
            std::string name = file.path().filename().string();
            if (file.path().extension() == ".lev" || name == "logo.bmp" || name == "Editmode.txt") {
                fs::create_directories(levs / pack.path().filename());
                fs::copy_file(file.path(), levs / pack.path().filename() / name);
            }
        }
    }
}

// A program folder: its levels, and the shipped sounds.
void MakeRoot(const fs::path& root, const fs::path& levs, const fs::path& data) {
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(levs, root / "levs", fs::copy_options::recursive);
    fs::create_directory_symlink(data / "audio", root / "audio");
}

std::string AwkwardSize(Random& random) { return kAwkwardSizes[Between(random, 0, std::size(kAwkwardSizes) - 1)]; }

std::string RandomSize(Random& random) {
    return Chance(random, 50) ? std::to_string(Between(random, 1, kLongestRow)) : AwkwardSize(random);
}

// How many rows or characters to write for a declared size.
long Written(Random& random, const std::string& size, long most) {
    long declared = std::strtol(size.c_str(), nullptr, 10);
    if (declared <= 0) return Between(random, 0, 3);
    return std::min(declared, most) + Between(random, -2, 2);
}

char RandomCell(Random& random) {
    long pick = Between(random, 1, 100);
    if (pick <= 60) return kTileCharacters[Between(random, 0, kTileCharacters.size() - 1)];
    if (pick <= 85) return ' ';
    if (pick <= 95) return 'W';
    char other = static_cast<char>(Between(random, 1, 255));
    return other == '\n' ? '?' : other;
}

// A level of random cells under a header of awkward sizes, in either layout,
// sometimes cut short.
std::string RandomLevel(Random& random, const std::string& name, bool awkward, long score) {
    std::string width = awkward ? AwkwardSize(random) : RandomSize(random);
    std::string height = awkward ? AwkwardSize(random) : RandomSize(random);
    std::string text;
    if (Chance(random, 80)) text = "RuffFormat\n" + std::to_string(score) + "\nSoak\n";
    text += name + "\n" + width + "\n" + height + "\n";
    long rows = std::max(0L, Written(random, height, kMostRows));
    long columns = std::max(0L, Written(random, width, kLongestRow));
    for (long y = 0; y < rows; y++) {
        long length = std::max(0L, columns + Between(random, -3, 1));
        for (long x = 0; x < length; x++) text += RandomCell(random);
        text += '\n';
    }
    if (Chance(random, 5)) text.resize(Between(random, 0, text.size()));
    return text;
}

// A pack whose first level, the one a run opens, has an awkward size, and a
// working copy for the editor.
void MakeRandomPacks(Random& random, const fs::path& levs) {
    long levels = Between(random, 1, 6);
    for (long n = 1; n <= levels; n++) {
        std::string name = "Random " + std::to_string(n);
        long score = n == 1 ? -1 : Between(random, 0, 100000);
        WriteText(levs / "MOX Random" / (name + ".lev"), RandomLevel(random, name, n == 1, score));
    }
    if (Chance(random, 50)) WriteText(levs / "MOX Random/inc.val", std::to_string(Between(random, 1, levels)));
    WriteText(levs / "MyLevels/Editmode.txt", RandomLevel(random, "Working copy", false, 0));
}

// An entry of a table by its weight.
template <typename Entry, size_t N>
const Entry& Pick(Random& random, const Entry (&table)[N]) {
    int total = 0;
    for (const auto& entry : table) total += entry.weight;
    long pick = Between(random, 1, total);
    for (const auto& entry : table)
        if ((pick -= entry.weight) <= 0) return entry;
    return table[0];
}

std::string RandomKeys(Random& random, long passes) {
    auto pickKey = [&] { return Pick(random, kKeys).name; };
    std::string script = Pick(random, kOpenings).keys;
    for (long pass = kFirstRandomPass; pass < passes;) {
        pass += Between(random, 0, 20);
        long last = std::min(passes - 1, pass + Between(random, 0, 30));
        if (pass > last) break;
        script += std::to_string(pass) + "-" + std::to_string(last) + " " + pickKey();
        if (Chance(random, 30)) script += std::string(" ") + pickKey();
        script += "\n";
        pass = last + 1;
    }
    return script;
}

struct Outcome {
    bool ended = false;  // within the time limit
    int status = -1;     // exit status, or -1 for a signal
};

Outcome RunProgram(const std::vector<std::string>& args, long passes, const fs::path& errors) {
    pid_t child = fork();
    if (child == 0) {
        int quiet = open("/dev/null", O_RDWR);
        int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        dup2(errorFile, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Outcome outcome;
    auto deadline = std::chrono::steady_clock::now() + kStartTimeLimit + passes * kPassTimeLimit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.ended = true;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// What went wrong in a run, or nothing; passesRun counts its trace lines.
std::string CheckRun(const Outcome& outcome, const fs::path& trace, const fs::path& state, long passes,
                     long& passesRun) {
    passesRun = 0;
    std::ifstream lines(trace);
    std::vector<std::string> traced;
    for (std::string line; std::getline(lines, line);) traced.push_back(line);
    passesRun = static_cast<long>(traced.size());
    if (!outcome.ended) return "no end within the time limit (a hang)";
    if (outcome.status != 0) return "ended with status " + std::to_string(outcome.status);
    long lastTick = -1, expected = 0;
    for (const auto& line : traced) {
        long pass = 0, tick = 0, mode = 0;
        if (!JsonNumber(line, "pass", pass) || !JsonNumber(line, "tick", tick) || !JsonNumber(line, "GameMode", mode))
            return "trace line " + std::to_string(expected) + " unreadable";
        if (pass != expected) return "pass " + std::to_string(pass) + " traced where " + std::to_string(expected) + " was due";
        if (tick <= lastTick) return "the clock stood still at pass " + std::to_string(pass);
        if (!kKnownModes.count(mode)) return "GameMode " + std::to_string(mode) + " at pass " + std::to_string(pass);
        lastTick = tick;
        expected++;
    }
    std::string json = ReadText(state);
    long mode = 0, quit = 0;
    if (!JsonNumber(json, "GameMode", mode) || !JsonNumber(json, "QuitRequested", quit)) return "no final state";
    if (!kKnownModes.count(mode)) return "final GameMode " + std::to_string(mode);
    if (passesRun > passes) return std::to_string(passesRun) + " passes traced of " + std::to_string(passes);
    if (passesRun < passes && quit != 1)
        return "stopped after " + std::to_string(passesRun) + " of " + std::to_string(passes) + " passes without quitting";
    return "";
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--moxtrel") options.program = fs::absolute(value);
        else if (name == "--passes") options.passes = std::strtol(value.c_str(), nullptr, 10);
        else if (name == "--seed") options.seed = std::strtoul(value.c_str(), nullptr, 10);
        else if (name == "--keep") options.keep = fs::absolute(value);
        else if (name == "--cases") options.cases = fs::absolute(value);
        else return false;
    }
    return argc % 2 == 1 && !options.program.empty() && options.passes > 0;
}

// Runs the program on the levels in made with a key script, checks the run,
// and keeps a failing one; the passes it ran, and whether it failed.
class Soak {
public:
    explicit Soak(const Options& options) : options_(options), data_(options.program.parent_path()) {}

    bool MakeWork() {
        std::string pattern = (fs::temp_directory_path() / "moxtrel-soak-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        work_ = pattern;
        return true;
    }
    ~Soak() {
        if (!work_.empty()) fs::remove_all(work_);
    }
    const fs::path& data() const { return data_; }
    // Where a run's levels are made, apart, so a failing run keeps them as they were before it.
    fs::path Levels() const { return work_ / "levs"; }

    bool Run(const std::string& label, const std::string& keys, long passes, long& passesRun) {
        MakeRoot(work_ / "root", Levels(), data_);
        WriteText(work_ / "keys", keys);
        fs::remove(work_ / "trace");
        fs::remove(work_ / "state");
        Outcome outcome = RunProgram({options_.program.string(), "--headless", "--root", (work_ / "root").string(),
                                      "--keys", (work_ / "keys").string(), "--passes", std::to_string(passes),
                                      "--trace", (work_ / "trace").string(), "--state", (work_ / "state").string()},
                                     passes, work_ / "errors");
        std::string problem = CheckRun(outcome, work_ / "trace", work_ / "state", passes, passesRun);
        if (problem.empty()) return true;
        fs::path kept = options_.keep / label;
        fs::remove_all(kept);
        fs::create_directories(kept);
        MakeRoot(kept / "root", Levels(), data_);
        fs::copy_file(work_ / "keys", kept / "keys");
        fs::copy_file(work_ / "errors", kept / "errors");
        std::fprintf(stderr, "soak: %s: %s\n  replay: %s --headless --root '%s' --keys '%s' --passes %ld\n",
                     label.c_str(), problem.c_str(), options_.program.c_str(), (kept / "root").c_str(),
                     (kept / "keys").c_str(), passes);
        std::string errors = ReadText(work_ / "errors");
        if (!errors.empty()) std::fprintf(stderr, "%s\n", errors.substr(0, 4000).c_str());
        return false;
    }

private:
    const Options& options_;
    fs::path data_, work_;
};

// The kept cases, each a folder of levs/ and a key script, in name order.
std::vector<fs::path> Cases(const fs::path& folder) {
    std::vector<fs::path> cases;
    std::error_code error;
    if (folder.empty()) return cases;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_directory()) cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    return cases;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: soak --moxtrel PROGRAM --passes N [--seed S] [--keep DIR] [--cases DIR]\n");
        return 2;
    }
    Soak soak(options);
    if (!soak.MakeWork()) {
        std::perror("soak: cannot make a work folder");
        return 1;
    }

    long passesDone = 0, failures = 0;
    for (const auto& kept : Cases(options.cases)) {
        fs::remove_all(soak.Levels());
        fs::copy(kept / "levs", soak.Levels(), fs::copy_options::recursive);
        long passesRun = 0;
        if (!soak.Run("case-" + kept.filename().string(), ReadText(kept / "keys"), kCasePasses, passesRun)) failures++;
        passesDone += passesRun;
    }

    long runs = 0, randomRuns = 0;
    while (passesDone < options.passes) {
        Random random(options.seed * 1000003 + static_cast<unsigned long>(runs));
        bool randomLevels = Chance(random, 50);
        fs::remove_all(soak.Levels());
        if (randomLevels) MakeRandomPacks(random, soak.Levels());
        else CopyShippedPacks(soak.data(), soak.Levels());
        long passes = std::min(Between(random, kShortestRun, kLongestRun), options.passes - passesDone);
        long passesRun = 0;
        if (!soak.Run("run-" + std::to_string(runs), RandomKeys(random, passes), passes, passesRun)) failures++;
        // A run that ran no pass still spends its share, so the soak always ends.
        passesDone += std::max(passesRun, 1L);
        runs++;
        randomRuns += randomLevels;
    }
    std::printf("soak: %ld passes in %zu kept cases and %ld runs (%ld over random levels, %ld over the shipped packs), "
                "%ld failed\n",
                passesDone, Cases(options.cases).size(), runs, randomRuns, runs - randomRuns, failures);
    return failures == 0 ? 0 : 1;
}
