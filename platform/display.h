// The display's properties and memory, shared by the Game API and the back ends.
#pragma once
#include <cstdint>
#include <vector>

#include "gx.h"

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
}  // namespace display
