// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What is done to a surface: its pixels attached, allocated, copied and set.
#pragma once
#include <cstdint>

#include "core/records.h"

void AttachPixels(Surface& surface, uint16_t* address);
bool AllocatePixels(Surface& surface);
bool SurfaceCopy(Surface& destination, const Surface& source);
bool PutPixel(Surface& surface, int32_t x, int32_t y, uint16_t colour);
