// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/records.h"

#include <cstdlib>

#include "platform/api/gx.h"

namespace {
void ReadDisplayProperties(Surface& s) {
    GXDisplayProperties p = GXGetDisplayProperties();
    s.Width = p.cxWidth;
    s.Height = p.cyHeight;
    s.XPitchBytes = p.cbxPitch;
    s.YPitchBytes = p.cbyPitch;
    s.BitsPerPixel = p.cBPP;
    s.FormatFlags = p.ffFormat;
    // Pitches come in bytes, while steps count 16-bit pixels: 352 bytes become 176.
    s.XStep = s.XPitchBytes >> 1;
    s.YStep = s.YPitchBytes >> 1;
    s.MinOffset = 0;
    s.MaxOffset = 0;
    // The offsets bound every pixel's distance from Origin. With 176 by 220 pixels and steps 1 and
    // 176, MaxOffset is 175 + 38544 = 38719; a negative step moves its share into MinOffset.
    int32_t across = static_cast<int32_t>(s.Width - 1) * s.XStep;
    int32_t down = static_cast<int32_t>(s.Height - 1) * s.YStep;
    if (s.XStep < 0) s.MinOffset += across;
    else s.MaxOffset += across;
    if (s.YStep < 0) s.MinOffset += down;
    else s.MaxOffset += down;
}
}  // namespace

Surface::Surface() { ReadDisplayProperties(*this); }

Surface::Surface(uint16_t* outsidePixels) {
    ReadDisplayProperties(*this);
    // Buffer stays null, so the destructor leaves the caller's pixels alone.
    Origin = outsidePixels;
}

Surface::~Surface() { std::free(Buffer); }

