// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gfx/blit.h"

#include <cstddef>
#include <cstring>

#include "core/geometry.h"

namespace {
constexpr int32_t kNoKey = 0xFFFF;

// One keyed row: a pixel equal to the key keeps what lies under it. Written
// as a mask rather than a branch, so that the compiler makes vector blends.
template <int32_t Width>
inline void KeyedRow(uint16_t* __restrict destination, const uint16_t* __restrict source, int32_t w, uint16_t key) {
    const int32_t count = Width > 0 ? Width : w;
    for (int32_t column = 0; column < count; column++) {
        uint16_t pixel = source[column];
        auto keep = static_cast<uint16_t>(-static_cast<int32_t>(pixel == key));
        destination[column] = static_cast<uint16_t>((pixel & ~keep) | (destination[column] & keep));
    }
}

// The display's usual layout, pixels side by side in a row: opaque rows are
// whole-row copies, keyed rows go through KeyedRow (a tile's 8 pixels in one step).
void CopyRows(uint16_t* destination, int32_t destinationStep, const uint16_t* source, int32_t sourceStep, int32_t w,
              int32_t h, int32_t key) {
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint16_t);
    // A key no 16-bit pixel can equal leaves every pixel opaque.
    const bool opaque = key == kNoKey || key < 0 || key > 0xFFFF;
    const auto keyPixel = static_cast<uint16_t>(key);
    for (int32_t row = 0; row < h; row++, destination += destinationStep, source += sourceStep) {
        if (opaque)
            std::memcpy(destination, source, rowBytes);
        else if (w == kTileSize)
            KeyedRow<kTileSize>(destination, source, w, keyPixel);
        else
            KeyedRow<0>(destination, source, w, keyPixel);
    }
}

// The steps both blits share: refusal of a bad source rectangle (before any
// clipping), clipping to the surface, then the copy. Mask is null for BlitKeyed.
int CopyRectangle(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture,
                  const Picture* mask, int32_t sx, int32_t sy, int32_t key) {
    if (!surface.Origin || !picture || !picture->Pixels || w <= 0 || h <= 0 || sx < 0 || sy < 0 ||
        sx + w > picture->Width || sy + h > picture->Height)
        return 0;
    if (x > static_cast<int32_t>(surface.Width) || y > static_cast<int32_t>(surface.Height)) return 1;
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

    uint16_t* destinationRow = surface.Origin + x * surface.XStep + y * surface.YStep;
    size_t start = static_cast<size_t>(sy) * picture->Width + sx;
    const uint16_t* sourceRow = picture->Pixels + start;
    const uint16_t* maskRow = mask ? mask->Pixels + start : nullptr;
    if (!mask && surface.XStep == 1 && w > 0) {
        CopyRows(destinationRow, surface.YStep, sourceRow, picture->Width, w, h, key);
        return 1;
    }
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
    if (!mask || !mask->Pixels || !picture || mask->Width != picture->Width || mask->Height != picture->Height)
        return 0;
    return CopyRectangle(surface, x, y, w, h, picture, mask, sx, sy, kNoKey);
}
