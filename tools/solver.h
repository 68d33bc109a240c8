// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Searches the key inputs, frame by frame, that complete a level, running
// the game's own play code headless from saved states.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/key_script.h"

enum class SearchKind {
    Automatic,     // breadth-first for levels of up to a screen's worth of cells, best-first beyond
    BreadthFirst,  // every state in order of passes: the shortest solution
    BestFirst,     // the states nearest the spheres and then the exits first: a solution, not always the shortest
};

struct SolverOptions {
    SearchKind search = SearchKind::Automatic;
    int difficulty = 2;
    int maxPasses = 20000;                // the longest solution looked for, in passes: 200 s of play
    size_t maxStates = 0;                 // distinct states each search keeps before giving up; 0: no limit
    size_t maxBytes = size_t{800} << 20;  // memory for the states, queues and distance model
    double maxSeconds = 60;               // before giving up
};

// How near a search came: the spheres taken, and the cells from the nearest
// sphere left (or, with none left, from an exit) by a rough measure of the way.
struct Progress {
    int32_t spheresTaken = 0, spheresTotal = 0;
    int32_t cellsToGo = -1;  // -1: no way known
};

enum class SearchEnd { Solved, NoWay, PassLimit, StateLimit, MemoryLimit, TimeLimit, NotLoaded, Failed };

struct Solution {
    bool found = false;
    bool shortest = false;                      // found by the breadth-first search
    SearchKind search = SearchKind::Automatic;  // the search that ran
    SearchEnd end = SearchEnd::Failed;
    std::string problem;                        // what went wrong, when the search failed
    int passes = 0;                             // from the level's first play frame to the one that completes it
    std::vector<std::vector<int>> keys;         // the keys held in each of those passes
    size_t statesVisited = 0;
    size_t framesPlayed = 0;                    // passes of play the search ran
    size_t bytesUsed = 0;                       // memory the search held for its states, at the most
    size_t keyBytes = 0;                        // of each state's compact key
    Progress best;                              // the nearest the search came
};

// Loads the level file (a host path) as the game does and searches from its first frame.
Solution SolveLevel(const std::string& levelPath, const SolverOptions& options);

// One pass of play from the current state with these keys held: the solver's step.
void PlayPass(const std::vector<int>& keys);
// Loads a level file (host path) into the game state, as a fresh start would have it.
bool LoadForSolving(const std::string& levelPath, int difficulty);

// Plays a key script on the level from its first play frame, which is pass `first` of the
// script: the passes it takes to complete the level, 0 when it does not within maxPasses,
// or -1 when the level cannot be loaded.
int PassesToComplete(const std::string& levelPath, const KeyScript& script, int first, int difficulty, int maxPasses);

// A key script line per run of passes with the same keys, passes counted from first.
std::string KeyScriptFor(const std::vector<std::vector<int>>& keys, int first);
