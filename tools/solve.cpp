// The level solver for level makers: finds the shortest key input, frame by
// frame, that completes a level, or checks a key script that should.
//
//   solve LEVEL.lev [--passes N] [--states N] [--difficulty D] [--route DOWNS SLOT] [--out FILE]
//   solve LEVEL.lev --check SCRIPT [--route DOWNS SLOT]
//
// --route writes the whole run: the title's "Play", DOWNS presses of Down in the
// pack chooser (from the pack a start opens on), Right to level SLOT, Action,
// and then the level's own keys; without it the script holds the level's keys
// from pass 0, its first play frame.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Solver.h"
#include "core/GameState.h"
#include "platform/key_script.h"

namespace {
struct Route {
    int downs = -1, slot = 1;
    // The passes of the way to the level, and the first pass of its play.
    std::string Script(int& firstPlayPass) const {
        std::string script = "2 Action\n";
        int pass = 4;
        for (int i = 0; i < downs; i++, pass += 2) script += std::to_string(pass) + " Down\n";
        for (int i = 1; i < slot; i++, pass += 2) script += std::to_string(pass) + " Right\n";
        script += std::to_string(pass) + " Action\n";
        firstPlayPass = pass + 2;
        return script;
    }
};

int Usage() {
    std::fprintf(stderr, "usage: solve LEVEL.lev [--passes N] [--states N] [--difficulty D] [--route DOWNS SLOT] "
                         "[--out FILE] | --check SCRIPT\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string level = argv[1], out, check;
    SolverLimits limits;
    int difficulty = 2;
    Route route;
    for (int i = 2; i < argc; i++) {
        std::string arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--passes" && more) limits.maxPasses = std::atoi(argv[++i]);
        else if (arg == "--states" && more) limits.maxStates = std::strtoul(argv[++i], nullptr, 10);
        else if (arg == "--difficulty" && more) difficulty = std::atoi(argv[++i]);
        else if (arg == "--out" && more) out = argv[++i];
        else if (arg == "--check" && more) check = argv[++i];
        else if (arg == "--route" && i + 2 < argc) route.downs = std::atoi(argv[++i]), route.slot = std::atoi(argv[++i]);
        else return Usage();
    }
    int first = 0;
    std::string prefix = route.downs >= 0 ? route.Script(first) : "";

    if (!check.empty()) {
        std::ifstream in(check);
        std::stringstream text;
        text << in.rdbuf();
        KeyScript script;
        std::string error;
        if (!in || !ParseKeyScript(text.str(), script, error)) {
            std::fprintf(stderr, "solve: %s: %s\n", check.c_str(), error.c_str());
            return 2;
        }
        if (!LoadForSolving(level, difficulty)) {
            std::fprintf(stderr, "solve: cannot load %s\n", level.c_str());
            return 2;
        }
        for (int pass = 0; pass < 100000; pass++) {
            PlayPass(script.KeysAt(first + pass));
            if (Game.GameMode == 7) {
                std::printf("%s: completed by %s in %d passes\n", level.c_str(), check.c_str(), pass + 1);
                return 0;
            }
            if (Game.GameMode != 5) break;
        }
        std::printf("%s: not completed by %s\n", level.c_str(), check.c_str());
        return 1;
    }

    Solution solution = SolveLevel(level, limits, difficulty);
    if (!solution.found) {
        std::printf("%s: no solution within %d passes (%zu states)\n", level.c_str(), limits.maxPasses,
                    solution.statesVisited);
        return 1;
    }
    std::printf("%s: solved in %d passes (%zu states)\n", level.c_str(), solution.passes, solution.statesVisited);
    std::string script = "# " + level.substr(level.find_last_of('/') + 1) + ": " + std::to_string(solution.passes) +
                         " passes of play, found by the solver\n" + prefix + KeyScriptFor(solution.keys, first) +
                         std::to_string(first + solution.passes + 5) + " Record\n";
    if (out.empty()) std::fputs(script.c_str(), stdout);
    else std::ofstream(out) << script;
    return 0;
}
