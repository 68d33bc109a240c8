// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host/png.h"

#include <png.h>

#include <cstdio>

// Encodes a picture held in memory as a non-interlaced 8-bit PNG through libpng. WritePng widens
// its 5-6-5 pixels to RGB bytes and hands them to WritePngBytes, which does the size check and the
// file work, so a sample count that does not fit the dimensions is refused before the path is
// opened.
bool WritePngBytes(const std::string& path, const std::vector<uint8_t>& samples, int width, int height, bool alpha) {
    const size_t rowBytes = static_cast<size_t>(width) * (alpha ? 4 : 3);
    if (width <= 0 || height <= 0 || samples.size() != rowBytes * static_cast<size_t>(height)) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports an error by jumping back here with a nonzero value, which takes the else
    // branch, so both outcomes reach the cleanup below.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; y++) png_write_row(png, samples.data() + rowBytes * y);
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closing comes first in the test so that it happens even after a failed encode; it also
    // flushes, so a full disk may show only here.
    return std::fclose(file) == 0 && ok;
}

bool WritePng(const std::string& path, const std::vector<uint16_t>& pixels, int width, int height) {
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    for (uint16_t v : pixels) {
        unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        // The top bits are repeated in the empty low ones so that full intensity stays full: 31
        // gives 248 | 7 = 255, where a plain shift would stop at 248.
        rgb.push_back(static_cast<uint8_t>((r << 3) | (r >> 2)));
        rgb.push_back(static_cast<uint8_t>((g << 2) | (g >> 4)));
        rgb.push_back(static_cast<uint8_t>((b << 3) | (b >> 2)));
    }
    return WritePngBytes(path, rgb, width, height, false);
}
