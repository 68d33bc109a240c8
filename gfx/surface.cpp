// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gfx/surface.h"

#include <cstdlib>
#include <cstring>

void AttachPixels(Surface& surface, uint16_t* address) { surface.Origin = address; }

// Refuses a surface that already has an Origin, so pixels are not allocated over attached ones.
bool AllocatePixels(Surface& surface) {
    if (surface.Origin || surface.BitsPerPixel != 16) return false;
    size_t pixels = static_cast<size_t>(surface.MaxOffset - surface.MinOffset + 1);
    auto* buffer = static_cast<uint16_t*>(std::calloc(pixels, 2));
    if (!buffer) return false;
    surface.Buffer = buffer;
    // MinOffset can be negative, when a step runs backwards. At -3 the origin lies three pixels
    // into the buffer, and Origin + MinOffset is again its first pixel.
    surface.Origin = buffer - surface.MinOffset;
    return true;
}

bool SurfaceCopy(Surface& destination, const Surface& source) {
    if (destination.BitsPerPixel != 16 || source.BitsPerPixel != 16 || !source.Buffer || !destination.Origin)
        return false;
    // The size comes from the destination alone, so the source buffer must be at least as long and
    // laid out alike.
    size_t bytes = static_cast<size_t>(destination.MaxOffset - destination.MinOffset + 1) * 2;
    std::memcpy(destination.Origin + destination.MinOffset, source.Buffer, bytes);
    return true;
}

bool PutPixel(Surface& surface, int32_t x, int32_t y, uint16_t colour) {
    // As unsigned, -1 becomes 4294967295, so one comparison rejects both sides.
    if (!surface.Origin || static_cast<uint32_t>(x) >= surface.Width || static_cast<uint32_t>(y) >= surface.Height ||
        surface.BitsPerPixel != 16)
        return false;
    surface.Origin[x * surface.XStep + y * surface.YStep] = colour;
    return true;
}
