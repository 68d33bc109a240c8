// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tools' numeric options.
#pragma once
#include <cstdlib>
#include <string>

// A whole decimal number from low to high, nothing else.
inline bool ParseNumber(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}
