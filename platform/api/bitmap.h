// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bitmaps behind the drawing interface: pixels as 0x00RRGGBB, rows from the top.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/api/wingdi.h"

struct GdiObject {
    enum Kind { kBitmap, kSection, kIcon, kBrush } kind = kBitmap;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;           // kBitmap, kIcon
    BITMAPINFOHEADER header{};           // kSection
    std::vector<unsigned char> section;  // kSection: the DIB's own pixel memory
};

// No bitmap or section is wider or taller than this.
constexpr long kLargestBitmapSide = 8192;

// Decodes a BMP file held in memory (24- and 32-bit, 8-, 4- and 1-bit
// paletted, bottom-up and top-down). Malformed or truncated files, and
// pictures wider or taller than largestSide, give null.
GdiObject* DecodeBmp(const unsigned char* data, size_t size, long largestSide = kLargestBitmapSide);
