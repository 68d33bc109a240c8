// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/api/bitmap.h"

#include <stb_image.h>

#include <memory>

namespace {
// The top byte is widened to unsigned before the shift: as an int, 0x80 << 24 would not fit.
uint32_t Read32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Filled in by PlausibleHeader and meaningful only once that has returned true. stride is the
// bytes from one row to the next, padding included.
struct BmpLayout {
    long width = 0, height = 0;
    unsigned bits = 0, colours = 0;  // colours: the palette's entries, for 1-, 4- and 8-bit pictures
    uint32_t pixelOffset = 0;
    unsigned long long stride = 0;
};

// Checks the headers against the file's size before any pixel is read, so a
// lying header can neither read past the data nor ask for a huge picture.
bool PlausibleHeader(const unsigned char* data, size_t size, long largestSide, BmpLayout& bmp) {
    // 26 bytes are the 14-byte file header and the smallest picture header (12 bytes), so the
    // reads of the short form below stay inside the data.
    if (!data || size < 26 || data[0] != 'B' || data[1] != 'M') return false;
    bmp.pixelOffset = Read32(data + 10);
    uint32_t headerSize = Read32(data + 14);
    unsigned compression = 0;
    // The short header has no fields for compression or palette size: both stay 0, and a 0 palette
    // size becomes a full palette below.
    if (headerSize == 12) {
        bmp.width = Read16(data + 18);
        bmp.height = static_cast<int16_t>(Read16(data + 20));
        bmp.bits = Read16(data + 24);
    } else if (headerSize >= 40 && size >= 14 + 40) {
        bmp.width = static_cast<int32_t>(Read32(data + 18));
        bmp.height = static_cast<int32_t>(Read32(data + 22));
        bmp.bits = Read16(data + 28);
        compression = Read32(data + 30);
        bmp.colours = Read32(data + 46);
    } else {
        return false;
    }
    // A negative height marks rows stored from the top. Only its size matters here, since the
    // decoder reads the row order from the file itself.
    if (bmp.height < 0) bmp.height = -bmp.height;
    if (bmp.width < 1 || bmp.height < 1 || bmp.width > largestSide || bmp.height > largestSide) return false;
    bool paletted = bmp.bits == 1 || bmp.bits == 4 || bmp.bits == 8;
    if (!paletted && bmp.bits != 24 && bmp.bits != 32) return false;
    if (compression != 0 && !(compression == 3 && bmp.bits == 32)) return false;
    if (paletted) {
        unsigned most = 1u << bmp.bits;
        // 0 stands for a full palette, and a larger count is cut down to one: at 4 bits, both 0
        // and 300 become 16.
        if (bmp.colours == 0 || bmp.colours > most) bmp.colours = most;
        unsigned entry = headerSize == 12 ? 3 : 4;
        // The palette must end before the pixels start: 14 + 40 + 256 * 4 = 1078 for a full 8-bit
        // one. The sum is 64-bit, so a huge headerSize cannot wrap round.
        if (14ull + headerSize + static_cast<unsigned long long>(bmp.colours) * entry > bmp.pixelOffset) return false;
    }
    // Rows are padded to 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words or 16 bytes.
    bmp.stride = ((static_cast<unsigned long long>(bmp.width) * bmp.bits + 31) / 32) * 4;
    // The offset is compared first, so that size - pixelOffset cannot wrap below zero.
    return bmp.pixelOffset <= size && bmp.stride * static_cast<unsigned long long>(bmp.height) <= size - bmp.pixelOffset;
}

// A pixel that names a colour past the palette's end makes the file broken.
bool IndexesWithinPalette(const unsigned char* data, const BmpLayout& bmp) {
    if (bmp.bits > 8 || bmp.colours == 1u << bmp.bits) return true;
    for (long y = 0; y < bmp.height; y++) {
        const unsigned char* row = data + bmp.pixelOffset + static_cast<unsigned long long>(y) * bmp.stride;
        for (long x = 0; x < bmp.width; x++) {
            unsigned long long bit = static_cast<unsigned long long>(x) * bmp.bits;
            // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1
            // by 0.
            unsigned index = (row[bit / 8] >> (8 - bmp.bits - bit % 8)) & ((1u << bmp.bits) - 1);
            if (index >= bmp.colours) return false;
        }
    }
    return true;
}
}  // namespace

// The caller owns the result, a kBitmap, and frees it with DeleteObject.
GdiObject* DecodeBmp(const unsigned char* data, size_t size, long largestSide) {
    BmpLayout bmp;
    if (!PlausibleHeader(data, size, largestSide, bmp) || !IndexesWithinPalette(data, bmp)) return nullptr;
    int width = 0, height = 0, channels = 0;
    constexpr int kRgb = 3;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, kRgb), stbi_image_free);
    if (!pixels) return nullptr;
    auto* bitmap = new GdiObject;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->rgb.resize(static_cast<size_t>(width) * height);
    const stbi_uc* p = pixels.get();
    for (uint32_t& pixel : bitmap->rgb) {
        // The bytes come as red, green, blue: 0x12, 0x34, 0x56 make 0x123456.
        pixel = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
        p += kRgb;
    }
    return bitmap;
}
