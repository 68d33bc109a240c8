// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless runner's outputs: one trace line per pass, and the state at the end.
#pragma once
#include <string>
#include <vector>

// The notices field is left out when the pass has none.
std::string TraceLine(int pass, unsigned tick, const std::vector<int>& keys, const std::vector<std::string>& notices,
                      const std::vector<std::string>& sounds, const std::vector<std::string>& songs);
std::string StateJson();
