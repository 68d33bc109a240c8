// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/search_report.h"

// Puts a search's outcome into words: NearestReached says how close it came, WhySearchEnded what
// stopped it. Both build their text only from the arguments and print nothing, so the caller can
// join them in one message.
std::string NearestReached(const Progress& best) {
    std::string text = best.spheresTotal == 0 ? std::string("no spheres to take, ")
                                              : std::to_string(best.spheresTaken) + " of " +
                                                    std::to_string(best.spheresTotal) + " spheres taken, ";
    const char* target = best.spheresTaken < best.spheresTotal ? "the nearest sphere left" : "an exit";
    // A negative count stands for no known way and must not be printed as a distance: 2 of 3 taken
    // with -1 gives "2 of 3 spheres taken, no way to the nearest sphere left known".
    if (best.cellsToGo < 0) return text + "no way to " + std::string(target) + " known";
    return text + std::to_string(best.cellsToGo) + " cells from " + target;
}

std::string WhySearchEnded(const Solution& solution, const SolverOptions& options) {
    std::string states = std::to_string(solution.statesVisited) + " states";
    switch (solution.end) {
        case SearchEnd::NoWay: return "no solution: every state within reach was searched (" + states + ")";
        case SearchEnd::PassLimit:
            return "no solution within " + std::to_string(options.maxPasses) + " passes (" + states + ")";
        case SearchEnd::StateLimit: return "gave up at the limit of " + states;
        case SearchEnd::MemoryLimit:
            // The limit is held in bytes; shifting by 20 bits gives whole megabytes, so 838860800
            // reads as 800.
            return "gave up at the memory limit of " + std::to_string(options.maxBytes >> 20) + " MB (" + states + ")";
        case SearchEnd::TimeLimit:
            return "gave up at the time limit of " + std::to_string(static_cast<long>(options.maxSeconds)) + " s (" +
                   states + ")";
        // Failed lands here, with its reason in problem.
        default: return "the search failed: " + solution.problem;
    }
}
