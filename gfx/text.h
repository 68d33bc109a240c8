// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text in the bitmap font: one 8 by 13 cell per character, no wrapping.
#pragma once
#include <cstdint>

#include "gfx/picture.h"

void PrintText(const Picture* font, int32_t x, int32_t y, int32_t cellWidth, int32_t cellHeight, const char* text);
