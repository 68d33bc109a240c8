/*
 * Describes a surface by the display's own layout and gives it memory, either an outside address
 * or an owned buffer freed with the surface. Pixel (x, y) lies at Origin + x * XStep + y * YStep,
 * where a step may be negative. MinOffset and MaxOffset bound those offsets, which lets one
 * surface be copied to another as a single block.
 */
#include "Surface.h"

#include <cstdlib>
#include <cstring>

#include "platform/gx.h"

namespace {
void ReadDisplayProperties(Surface& s) {
    GXDisplayProperties p = GXGetDisplayProperties();
    s.Width = p.cxWidth;
    s.Height = p.cyHeight;
    s.XPitchBytes = p.cbxPitch;
    s.YPitchBytes = p.cbyPitch;
    s.BitsPerPixel = p.cBPP;
    s.FormatFlags = p.ffFormat;
    s.XStep = s.XPitchBytes >> 1;
    s.YStep = s.YPitchBytes >> 1;
    s.MinOffset = 0;
    s.MaxOffset = 0;
    // The offset of the last pixel along each axis. With Width 240 and XStep -1 it is -239 and
    // goes to MinOffset; if YStep is positive, AllocatePixels then puts Origin 239 pixels into the
    // buffer.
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
    Origin = outsidePixels;
}

Surface::~Surface() { std::free(Buffer); }

void AttachPixels(Surface& surface, uint16_t* address) { surface.Origin = address; }

bool AllocatePixels(Surface& surface) {
    if (surface.Origin || surface.BitsPerPixel != 16) return false;
    size_t pixels = static_cast<size_t>(surface.MaxOffset - surface.MinOffset + 1);
    auto* buffer = static_cast<uint16_t*>(std::calloc(pixels, 2));
    if (!buffer) return false;
    surface.Buffer = buffer;
    surface.Origin = buffer - surface.MinOffset;
    return true;
}

bool SurfaceCopy(Surface& destination, const Surface& source) {
    if (destination.BitsPerPixel != 16 || source.BitsPerPixel != 16 || !source.Buffer || !destination.Origin)
        return false;
    // The length is the destination's whole span, so the source must share its layout.
    size_t bytes = static_cast<size_t>(destination.MaxOffset - destination.MinOffset + 1) * 2;
    std::memcpy(destination.Origin + destination.MinOffset, source.Buffer, bytes);
    return true;
}

bool PutPixel(Surface& surface, int32_t x, int32_t y, uint16_t colour) {
    // The cast turns a negative coordinate into a huge one, which fails the same test.
    if (!surface.Origin || static_cast<uint32_t>(x) >= surface.Width || static_cast<uint32_t>(y) >= surface.Height ||
        surface.BitsPerPixel != 16)
        return false;
    surface.Origin[x * surface.XStep + y * surface.YStep] = colour;
    return true;
}
