// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// moxtrel-check: proves levels for their makers. `moxtrel-check --help` says how.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/level_proof.h"
#include "tools/whole_number.h"

namespace fs = std::filesystem;

namespace {
// A pack folder that can't be listed or holds no levels also ends in kSomeFail; kUsage is for the
// command line alone.
constexpr int kAllPass = 0, kSomeFail = 1, kUsage = 2;
constexpr long kLargestSeconds = 1000000;
// In megabytes: 1 << 20 is 1048576, which main shifts left by 20 more to get 2^40 bytes, so the
// product needs a 64-bit size_t. The messages in main spell out this bound and the one for seconds
// as text, so change them together.
constexpr long kLargestMemoryMB = 1 << 20;
constexpr size_t kLevelColumn = 32, kChecksColumn = 28;

// The defaults given here are plain text, not read from SolverOptions, so a change there has to be
// made here too.
void PrintHelp() {
    std::printf(
        "moxtrel-check: proves Moxtrel levels for their makers.\n\n"
        "usage: moxtrel-check [options] PACK_FOLDER|LEVEL.lev...\n\n"
        "For each level (a pack folder stands for its .lev files, in name order):\n"
        "  the static checks: exactly one start point, at least one exit, every sphere and exit\n"
        "  reachable from the start, no tile outside the level's declared size;\n"
        "  a proof by the solver: proven (in so many passes, the shortest or not), not proven\n"
        "  (why, and the nearest the search came) or impossible;\n"
        "  the mechanisms the solution never uses: an idea the player can skip.\n\n"
        "options:\n"
        "  --seconds N     the solver's time for each level (default 60)\n"
        "  --memory MB     the solver's memory for each level (default 800)\n"
        "  --difficulty D  1 Easy, 2 Normal, 3 Hard (default 2)\n"
        "  --json          one JSON object a level, for tools, instead of the table\n"
        "  --help          this text\n\n"
        "Exit status: 0 when every level is proven and passes the static checks, 1 when one is\n"
        "not, 2 for a bad command line.\n");
}

// Returns the exit status so that main can report a problem and leave in one statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "moxtrel-check: %s (see moxtrel-check --help)\n", problem.c_str());
    return kUsage;
}

// A pack's levels: its regular .lev files, never a link that could lead out of it.
bool PackLevels(const fs::path& folder, std::vector<std::string>& levels) {
    // The error_code overloads report a folder that can't be read here instead of throwing, so the
    // other arguments still get their turn.
    std::error_code error;
    std::vector<std::string> found;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        fs::file_status status = entry->symlink_status(error);
        if (!error && fs::is_regular_file(status) && entry->path().extension() == ".lev")
            found.push_back(entry->path().string());
    }
    // Nothing has been added to levels yet, so a listing that breaks off leaves no half of a pack
    // to be proven.
    if (error) {
        std::fprintf(stderr, "moxtrel-check: %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    // A directory is listed in no particular order. Sorting only this folder's files keeps the
    // packs themselves in the order of the command line.
    std::sort(found.begin(), found.end());
    if (found.empty()) std::fprintf(stderr, "moxtrel-check: %s: no .lev files\n", folder.c_str());
    levels.insert(levels.end(), found.begin(), found.end());
    // An empty folder counts as a failure, so a mistyped folder can't pass for a proven pack.
    return !found.empty();
}

std::string Json(const std::string& text) {
    std::string quoted = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            // Six characters and the terminating zero need seven bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// The default case takes in an unreadable level, whose problem main writes to stderr after the
// row.
std::string ProofText(const LevelVerdict& verdict) {
    const Solution& solution = verdict.solution;
    switch (verdict.proof) {
        case Proof::Proven:
            return "proven in " + std::to_string(solution.passes) + " passes" +
                   (solution.shortest ? " (the shortest)" : " (not the shortest)");
        case Proof::Impossible: return "impossible: " + verdict.why;
        case Proof::NotProven: return "not proven: " + verdict.why + "; nearest reached: " + verdict.nearest;
        default: return "-";
    }
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Pads to the width in bytes: "01.lev" in a column of 32 gets 26 spaces. Text that fills the
// column or overruns it gets two spaces instead of being cut, so it never runs into the next.
std::string Column(std::string text, size_t width) {
    if (text.size() >= width) return text + "  ";
    return text + std::string(width - text.size(), ' ');
}

void PrintRow(const LevelVerdict& verdict) {
    std::string line = Column(fs::path(verdict.path).filename().string(), kLevelColumn) +
                       Column(verdict.Checks(), kChecksColumn) + ProofText(verdict);
    if (!verdict.neverUsed.empty()) line += "; never used: " + Joined(verdict.neverUsed);
    std::printf("%s\n", line.c_str());
    // A proof can take a minute or more, and output to a pipe is held back in a buffer: flushing
    // shows each level as soon as it is done.
    std::fflush(stdout);
}

// Writes the whole object on one line, so a tool can read the output line by line. The names are
// quoted one by one and joined before they go between the brackets, so none gives an empty list.
// Without a solution, solution_passes is 0.
void PrintJson(const LevelVerdict& verdict) {
    const LevelFaults& faults = verdict.faults;
    const Solution& solution = verdict.solution;
    std::string names;
    for (const auto& name : verdict.neverUsed) names += (names.empty() ? "" : ",") + Json(name);
    std::printf(
        "{\"level\":%s,\"passes_checks\":%s,\"checks\":%s,\"starts\":%d,\"exits\":%d,\"spheres\":%d,"
        "\"spheres_out_of_reach\":%d,\"exits_out_of_reach\":%d,\"tiles_outside\":%d,\"proof\":%s,"
        "\"solution_passes\":%d,\"shortest\":%s,\"why\":%s,\"nearest\":%s,\"never_used\":[%s]}\n",
        Json(verdict.path).c_str(), verdict.Passes() ? "true" : "false", Json(verdict.Checks()).c_str(),
        faults.starts, faults.exits, faults.spheres, faults.spheresCutOff, faults.exitsCutOff, verdict.cellsOutside,
        Json(ProofName(verdict.proof)).c_str(), solution.found ? solution.passes : 0,
        solution.shortest ? "true" : "false", Json(verdict.why).c_str(), Json(verdict.nearest).c_str(),
        names.c_str());
    std::fflush(stdout);
}
}  // namespace

// Reads the whole command line before proving anything, so an option holds for every level, even
// those named before it, and a bad option stops the run before any solver time is spent.
int main(int argc, char** argv) {
    SolverOptions options;
    bool json = false;
    std::vector<std::string> levels;
    bool allFound = true;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        long n = 0;
        // Takes the argument after the option, moving i past it so that the loop doesn't read it
        // as a level. An option that comes last fails here without reading beyond argv.
        auto number = [&](long low, long high) { return i + 1 < argc && ParseNumber(argv[++i], low, high, n); };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return kAllPass;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--seconds") {
            if (!number(1, kLargestSeconds)) return Usage("--seconds needs a number from 1 to 1000000");
            options.maxSeconds = static_cast<double>(n);
        } else if (arg == "--memory") {
            if (!number(1, kLargestMemoryMB)) return Usage("--memory needs megabytes from 1 to 1048576");
            // Megabytes to bytes: 800 becomes 838860800.
            options.maxBytes = static_cast<size_t>(n) << 20;
        } else if (arg == "--difficulty") {
            if (!number(1, 3)) return Usage("--difficulty needs 1, 2 or 3");
            options.difficulty = static_cast<int>(n);
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("unknown option " + arg);
        } else {
            std::error_code error;
            // PackLevels stands before allFound in the && so that it still runs after an earlier
            // folder has failed. A path that doesn't exist is no directory and is taken as a
            // level.
            if (fs::is_directory(arg, error)) allFound = PackLevels(arg, levels) && allFound;
            else levels.push_back(arg);
        }
    }
    // When a folder failed, PackLevels has already said why: the run goes on with no levels and
    // ends in kSomeFail.
    if (levels.empty() && allFound) return Usage("no pack folder or level given");

    if (!json) std::printf("%s%s%s\n", Column("LEVEL", kLevelColumn).c_str(), Column("CHECKS", kChecksColumn).c_str(), "PROOF");
    bool allPass = allFound;
    for (const auto& level : levels) {
        LevelVerdict verdict = ProveLevel(level, options);
        if (json) PrintJson(verdict);
        else PrintRow(verdict);
        // Kept to stderr so that the table or the JSON on stdout stays whole.
        if (verdict.proof == Proof::Unreadable)
            std::fprintf(stderr, "moxtrel-check: %s: %s\n", level.c_str(), verdict.problem.c_str());
        // A failure is only noted: the levels after it are still proven.
        allPass = allPass && verdict.Passes();
    }
    return allPass ? kAllPass : kSomeFail;
}
