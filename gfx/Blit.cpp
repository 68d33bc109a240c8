/*
 * Copies a rectangle of 16-bit pixels from a picture to a surface, opaque, by colour key or by
 * mask. The public blits choose the key or mask and hand over to one shared routine, which checks,
 * clips and copies. The result is 0 when the request is refused and 1 otherwise, even when
 * clipping leaves nothing to draw.
 */
#include "Blit.h"

#include <cstddef>

namespace {
// The marker is itself a 16-bit value, so pixels of that value cannot be keyed out.
constexpr int32_t kNoKey = 0xFFFF;

// The steps both blits share: refusal of a bad source rectangle (before any
// clipping), clipping to the surface, then the copy. Mask is null for BlitKeyed.
int CopyRectangle(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture,
                  const Picture* mask, int32_t sx, int32_t sy, int32_t key) {
    if (!surface.Origin || !picture || !picture->Pixels || w <= 0 || h <= 0 || sx < 0 || sy < 0 ||
        sx + w > picture->Width || sy + h > picture->Height)
        return 0;
    if (x > static_cast<int32_t>(surface.Width) || y > static_cast<int32_t>(surface.Height)) return 1;
    // What is cut off on the left moves the source along: x -3, w 8, sx 0 become x 0, w 5, sx 3. A
    // rectangle wholly outside ends with w at 0 or less, and the loops then copy nothing.
    if (x < 0) {
        w = w + x;
        sx = sx - x;
        x = 0;
    }
    if (y < 0) {
        h = h + y;
        sy = sy - y;
        y = 0;
    }
    if (w > static_cast<int32_t>(surface.Width) - x) w = static_cast<int32_t>(surface.Width) - x;
    if (h > static_cast<int32_t>(surface.Height) - y) h = static_cast<int32_t>(surface.Height) - y;
    if (surface.BitsPerPixel != 16) return 0;

    // The steps come from the surface, so the same loops serve displays whose pixels run in
    // another direction.
    uint16_t* destinationRow = surface.Origin + x * surface.XStep + y * surface.YStep;
    size_t start = static_cast<size_t>(sy) * picture->Width + sx;
    const uint16_t* sourceRow = picture->Pixels + start;
    const uint16_t* maskRow = mask ? mask->Pixels + start : nullptr;
    for (int32_t row = 0; row < h; row++) {
        uint16_t* destination = destinationRow;
        for (int32_t column = 0; column < w; column++) {
            uint16_t pixel = sourceRow[column];
            bool write = mask ? maskRow[column] != 0 : key == kNoKey || pixel != key;
            if (write) *destination = pixel;
            destination += surface.XStep;
        }
        destinationRow += surface.YStep;
        sourceRow += picture->Width;
        if (maskRow) maskRow += picture->Width;
    }
    return 1;
}
}  // namespace

int BlitKeyed(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture, int32_t sx,
              int32_t sy, int32_t key) {
    return CopyRectangle(surface, x, y, w, h, picture, nullptr, sx, sy, key);
}

int Blit(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture, int32_t key, int32_t sx,
         int32_t sy) {
    return BlitKeyed(surface, x, y, w, h, picture, sx, sy, key);
}

int BlitOpaque(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture, int32_t sx,
               int32_t sy) {
    return BlitKeyed(surface, x, y, w, h, picture, sx, sy, kNoKey);
}

int BlitMasked(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture,
               const Picture* mask, int32_t sx, int32_t sy) {
    // Both are read from the same offset with the picture's width as stride, so their sizes must
    // agree.
    if (!mask || !mask->Pixels || !picture || mask->Width != picture->Width || mask->Height != picture->Height)
        return 0;
    return CopyRectangle(surface, x, y, w, h, picture, mask, sx, sy, kNoKey);
}
