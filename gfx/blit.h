// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Copies rectangles of pictures onto surfaces, leaving out one key colour.
#pragma once
#include <cstdint>

#include "gfx/picture.h"
#include "gfx/surface.h"

int BlitKeyed(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture, int32_t sx,
              int32_t sy, int32_t key);
int Blit(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture, int32_t key, int32_t sx,
         int32_t sy);
int BlitOpaque(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture, int32_t sx,
               int32_t sy);
int BlitMasked(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture,
               const Picture* mask, int32_t sx, int32_t sy);
