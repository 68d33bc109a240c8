// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level details and rating form of a full save: a name, nine ratings, "DONE".
#pragma once
#include <cstdint>

void RatingFormFrame();
void RatingField(const char* label);
bool ButtonField(const char* label);
