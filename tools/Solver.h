// Searches the key inputs, frame by frame, that complete a level, running
// the game's own play code headless from saved states.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SolverLimits {
    int maxPasses = 3000;         // the longest solution looked for, in passes
    size_t maxStates = 3000000;   // distinct states visited before giving up
};

struct Solution {
    bool found = false;
    int passes = 0;                      // from the level's first play frame to the one that completes it
    std::vector<std::vector<int>> keys;  // the keys held in each of those passes
    size_t statesVisited = 0;
    size_t framesPlayed = 0;             // passes of play the search ran
};

// Loads the level file (a host path) as the game does and searches from its first frame.
Solution SolveLevel(const std::string& levelPath, const SolverLimits& limits, int difficulty = 2);

// One pass of play from the current state with these keys held: the solver's step.
void PlayPass(const std::vector<int>& keys);
// Loads a level file (host path) into the game state, as a fresh start would have it.
bool LoadForSolving(const std::string& levelPath, int difficulty);

// A key script line per run of passes with the same keys, passes counted from first.
std::string KeyScriptFor(const std::vector<std::vector<int>>& keys, int first);
