// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The display's properties and memory, shared by the Game API and the back ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/api/gx.h"

namespace display {
// Tests may ask for other properties (another pitch, another pixel format)
// before the surfaces are made; the default is the phone's 176 x 220, 5-6-5.
void SetProperties(const GXDisplayProperties& properties);
// With this set, GXOpenDisplay fails, as on a phone without the Game API.
void SetUnavailable(bool unavailable);
// The colour of the pixel at x, y of the display memory as 0xRRGGBB.
uint32_t PixelRgb(int x, int y);
// Copies the display as 176 x 220 (or its size) 5-6-5 pixels, rows from the top.
std::vector<uint16_t> Snapshot();
// The frame's size in pixels, and the frame compared with and copied into
// such pixels as Snapshot lays them out: one pass over the memory each, in
// the usual layout. A closed display shows nothing, and copies as black.
size_t PixelCount();
bool Shows(const uint16_t* pixels);
void CopyTo(uint16_t* pixels);
}  // namespace display
