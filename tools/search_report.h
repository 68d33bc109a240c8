// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A search's outcome in words, the same for solve and moxtrel-check.
#pragma once
#include <string>

#include "tools/solver.h"

// "2 of 3 spheres taken, 14 cells from the nearest sphere left"
std::string NearestReached(const Progress& best);
// Why a search ended without a solution.
std::string WhySearchEnded(const Solution& solution, const SolverOptions& options);
