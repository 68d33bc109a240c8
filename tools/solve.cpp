// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level solver for level makers: finds key input, frame by frame, that
// completes a level, or checks a key script that should. `solve --help` says how.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/game_state.h"
#include "platform/services/key_script.h"
#include "tools/search_report.h"
#include "tools/solver.h"
#include "tools/whole_number.h"

namespace {
// Reads the command line into options, an optional route and file names, then either plays a given
// key script against the level or searches for a solution and writes it as a script. The route is
// worked out before both, since it sets the pass on which the level's play begins, and both count
// their keys from there. A solution's summary goes to standard error, so that standard output can
// carry the script alone. Every path ends in one of the three exit statuses.
constexpr int kSolved = 0, kNotSolved = 1, kUsage = 2;
constexpr int kLongestCheck = 100000;  // passes a checked script may take
// Fits a 32-bit int, so --passes can be cast to int without loss.
constexpr long kLargestCount = 1000000000;
// In megabytes: 2^20 of them are 2^40 bytes once main has shifted the number, which needs a 64-bit
// size_t.
constexpr long kLargestMemoryMB = 1 << 20;
constexpr long kLastSlot = EditorLevelNumber - 1;

// The limits and defaults in this text are typed by hand, so a change to the solver's constants
// (the 22 x 27 cells, the 2000000 states) must be repeated here. The text is also printf's format:
// a percent sign in it would have to be doubled.
void PrintHelp() {
    std::printf(
        "solve: finds key input that completes a Moxtrel level, playing the game's own frames headless,\n"
        "and writes it as a key script for `moxtrel --headless --keys`.\n\n"
        "usage: solve LEVEL.lev [options]\n"
        "       solve LEVEL.lev --check SCRIPT [--route DOWNS SLOT] [--difficulty D]\n"
        "       solve --help\n\n"
        "options:\n"
        "  --search KIND      bfs: breadth-first, the shortest solution; best: best-first toward the\n"
        "                     spheres left and then the exits, for levels too big for bfs, a solution\n"
        "                     but not always the shortest: it tries first the states that bring the\n"
        "                     player somewhere new (a cell, a door opened, a rock moved), waits for\n"
        "                     rocks and bats as a move of its own, and leaves for last the states\n"
        "                     from which a sphere left can no longer be reached, or only over a\n"
        "                     floor worn to its last crossing with no way on beyond it; auto\n"
        "                     (default): bfs for levels of up to 22 x 27 cells until it has kept\n"
        "                     2000000 states or half the memory, then best from the start; best\n"
        "                     for bigger levels.\n"
        "                     Searches are counted in states and bytes, not timed, so that a busy\n"
        "                     machine comes to the same end: only --seconds looks at the clock\n"
        "  --passes N         the longest solution looked for, in passes (default 20000: 200 s of play)\n"
        "  --states N         give up after keeping N distinct states in a search (default: no limit)\n"
        "  --memory MB        give up when the states, queues and distance model need more than MB\n"
        "                     megabytes (default 800: the whole process within 1 GB)\n"
        "  --seconds N        give up after N seconds (default 60)\n"
        "  --difficulty D     1 Easy, 2 Normal, 3 Hard (default 2)\n"
        "  --route DOWNS SLOT the script plays the whole run: the title's Play, DOWNS presses of Down\n"
        "                     in the pack chooser (from the pack a start opens on), Right to level\n"
        "                     SLOT, Action, then the level; without it the script holds the level's\n"
        "                     keys from pass 0, its first play frame\n"
        "  --out FILE         write the script to FILE (default: standard output)\n"
        "  --check SCRIPT     instead of searching, play SCRIPT and say whether it completes the level\n"
        "  --help             this text\n\n"
        "The outcome goes to standard error: the passes and whether they are the shortest, or, when\n"
        "no solution is found, why the search ended and the nearest it came (spheres taken, cells\n"
        "to go). Exit status: 0 solved (or completed by the script), 1 not, 2 bad command line or\n"
        "a level that cannot be loaded.\n");
}

// Returns the status as well as printing, so that main can report a problem and leave in one
// statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "solve: %s (see solve --help)\n", problem.c_str());
    return kUsage;
}

struct Route {
    // A negative downs means no --route was given; 0 is a real route that stays on the pack the
    // chooser opens on.
    long downs = -1, slot = 1;
    // The passes of the way to the level, and the first pass of its play.
    std::string Script(int& firstPlayPass) const {
        // Each press lasts one pass and the next comes two passes later, so a pass without keys
        // lies between them and the same key counts as pressed anew. One Down and slot 3 give
        // Action on 2, Down on 4, Right on 6 and 8, Action on 10, and play from pass 12.
        std::string script = "2 Action\n";
        long pass = 4;
        for (long i = 0; i < downs; i++, pass += 2) script += std::to_string(pass) + " Down\n";
        // Counts from 1 because slot 1 needs no Right: slot N takes N - 1 presses.
        for (long i = 1; i < slot; i++, pass += 2) script += std::to_string(pass) + " Right\n";
        script += std::to_string(pass) + " Action\n";
        firstPlayPass = static_cast<int>(pass + 2);
        return script;
    }
};

// Plays only the level, not the way to it: the script is read from pass first on, so the route's
// own lines before that are passed over. Returns the exit status.
int Check(const std::string& level, const std::string& check, int first, int difficulty) {
    std::ifstream in(check);
    std::stringstream text;
    text << in.rdbuf();
    KeyScript script;
    // Stands as the reason when the file does not open, as the parser is then not called.
    std::string error = "cannot read it";
    if (!in || !ParseKeyScript(text.str(), script, error)) {
        std::fprintf(stderr, "solve: %s: %s\n", check.c_str(), error.c_str());
        return kUsage;
    }
    // Three answers in one number: below 0 the level did not load, 0 it was not completed within
    // kLongestCheck passes, above 0 the passes it took.
    int passes = PassesToComplete(level, script, first, difficulty, kLongestCheck);
    if (passes < 0) {
        std::fprintf(stderr, "solve: cannot load %s\n", level.c_str());
        return kUsage;
    }
    if (passes > 0) {
        std::printf("%s: completed by %s in %d passes\n", level.c_str(), check.c_str(), passes);
        return kSolved;
    }
    std::printf("%s: not completed by %s\n", level.c_str(), check.c_str());
    return kNotSolved;
}
}  // namespace

// Arguments are handled in order and the first bad one ends the program, before any level is
// loaded. An option given twice keeps its last value.
int main(int argc, char** argv) {
    std::string level, out, check;
    SolverOptions options;
    Route route;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        // Steps i past the value it takes, so the loop does not read that as an option. The value
        // is taken whatever it looks like, even with a leading dash; at the end of the line target
        // is left alone.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        // False both for a missing value and for one ParseNumber turns down, so one message serves
        // the two.
        auto number = [&](long low, long high, long& target) {
            std::string text;
            return value(text) && ParseNumber(text, low, high, target);
        };
        auto range = [](long low, long high) { return " from " + std::to_string(low) + " to " + std::to_string(high); };
        std::string text;
        long n = 0;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return kSolved;
        } else if (arg == "--search") {
            if (!value(text)) return Usage("--search needs bfs, best or auto");
            if (text == "bfs") options.search = SearchKind::BreadthFirst;
            else if (text == "best") options.search = SearchKind::BestFirst;
            else if (text == "auto") options.search = SearchKind::Automatic;
            else return Usage("--search needs bfs, best or auto, not '" + text + "'");
        } else if (arg == "--passes") {
            if (!number(1, kLargestCount, n)) return Usage("--passes needs a number" + range(1, kLargestCount));
            options.maxPasses = static_cast<int>(n);
        } else if (arg == "--states") {
            if (!number(1, kLargestCount, n)) return Usage("--states needs a number" + range(1, kLargestCount));
            options.maxStates = static_cast<size_t>(n);
        } else if (arg == "--memory") {
            if (!number(1, kLargestMemoryMB, n)) return Usage("--memory needs megabytes" + range(1, kLargestMemoryMB));
            // Widened before the shift, so that the product is worked out in size_t: 800 becomes
            // 838860800 bytes.
            options.maxBytes = static_cast<size_t>(n) << 20;
        } else if (arg == "--seconds") {
            if (!number(1, kLargestCount, n)) return Usage("--seconds needs a number" + range(1, kLargestCount));
            options.maxSeconds = static_cast<double>(n);
        } else if (arg == "--difficulty") {
            if (!number(1, 3, n)) return Usage("--difficulty needs 1, 2 or 3");
            options.difficulty = static_cast<int>(n);
        } else if (arg == "--out") {
            if (!value(out)) return Usage("--out needs a file");
        } else if (arg == "--check") {
            if (!value(check)) return Usage("--check needs a key script");
        } else if (arg == "--route") {
            // Takes two arguments; || works from left to right, so DOWNS is read before SLOT, and
            // SLOT only if DOWNS was good.
            if (!number(0, kLargestCount, route.downs) || !number(1, kLastSlot, route.slot))
                return Usage("--route needs DOWNS from 0 and SLOT" + range(1, kLastSlot));
        } else if (!arg.empty() && arg[0] == '-') {
            // Comes after the known options and before the level's name, so a level whose name
            // starts with a dash has to be given with a path, as ./-name.
            return Usage("unknown option " + arg);
        } else if (level.empty()) {
            level = arg;
        } else {
            return Usage("one level at a time: " + level + " and " + arg);
        }
    }
    if (level.empty()) return Usage("no level given");
    int first = 0;
    // Script also sets first, so this must come before Check and KeyScriptFor use it. Without a
    // route first stays 0 and the prefix is empty.
    std::string prefix = route.downs >= 0 ? route.Script(first) : "";
    // With --check nothing is searched: of the options only the difficulty counts, and --out is
    // not used.
    if (!check.empty()) return Check(level, check, first, options.difficulty);

    Solution solution = SolveLevel(level, options);
    // Tested before found, which is false here too: a level that does not load gives status 2, not
    // 1.
    if (solution.end == SearchEnd::NotLoaded) {
        std::fprintf(stderr, "solve: cannot load %s\n", level.c_str());
        return kUsage;
    }
    if (!solution.found) {
        std::fprintf(stderr, "%s: %s; nearest reached: %s\n", level.c_str(), WhySearchEnded(solution, options).c_str(),
                     NearestReached(solution.best).c_str());
        return kNotSolved;
    }
    const char* how = solution.shortest ? "the shortest, by breadth-first search"
                                        : "not necessarily the shortest, by best-first search";
    std::fprintf(stderr, "%s: solved in %d passes, %s (%zu states)\n", level.c_str(), solution.passes, how,
                 solution.statesVisited);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // "packs/a.lev" becomes "a.lev".
    std::string name = level.substr(level.find_last_of('/') + 1);
    std::string found = solution.shortest ? "found by the solver"
                                          : "found by the solver's best-first search, not necessarily the shortest";
    // A comment line, the route's presses, the level's keys numbered from first, and a Record line
    // after play has ended. With first 12 and 100 passes, play covers passes 12 to 111 and Record
    // falls on 117.
    std::string script = "# " + name + ": " + std::to_string(solution.passes) + " passes of play, " + found + "\n" +
                         prefix + KeyScriptFor(solution.keys, first) +
                         std::to_string(first + solution.passes + 5) + " Record\n";
    if (out.empty()) {
        std::fputs(script.c_str(), stdout);
        return kSolved;
    }
    std::ofstream file(out);
    file << script;
    // A file that did not open is caught here as well, since writing to such a stream leaves it
    // failed.
    if (!file) {
        std::fprintf(stderr, "solve: cannot write %s\n", out.c_str());
        return kUsage;
    }
    return kSolved;
}
