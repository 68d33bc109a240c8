// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Everything moxtrel-check says of one level: its file against its declared
// size, the static checks, the solver's proof and the mechanisms its solution
// never needed.
#pragma once
#include <string>
#include <vector>

#include "level/level_check.h"
#include "tools/solver.h"

enum class Proof { Proven, NotProven, Impossible, Unreadable };

struct LevelVerdict {
    std::string path;
    std::string problem;       // why the file could not be read or loaded
    int cellsOutside = 0;      // tiles in the file beyond its declared width or height
    LevelFaults faults;
    Proof proof = Proof::NotProven;
    Solution solution;
    std::string why;           // why a proof was not found, or why the level cannot be finished
    std::string nearest;       // the nearest the search came
    std::vector<std::string> neverUsed;  // mechanisms in the level that the solution never used
    bool Passes() const { return proof == Proof::Proven && cellsOutside == 0 && faults.Sound(); }
    // The static checks in words: "ok", or what is wrong.
    std::string Checks() const;
};

// The longest level file read: far more than the largest grid's lines.
constexpr size_t kLongestLevelFile = size_t{1} << 20;

LevelVerdict ProveLevel(const std::string& path, const SolverOptions& options);
const char* ProofName(Proof proof);
