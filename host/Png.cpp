/*
 * Widens 16-bit pixels to 8 bits a channel and passes them to libpng one row at a time.
 */
#include "Png.h"

#include <png.h>

#include <cstdio>

bool WritePng(const std::string& path, const std::vector<uint16_t>& pixels, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports an error by jumping back here with a value other than 0, which leads to the
    // else branch.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<size_t>(width) * 3);
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                uint16_t v = pixels[static_cast<size_t>(y) * width + x];
                unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
                // The top bits are repeated in the low ones, so that full strength stays full: 31
                // gives 248 | 7 = 255, where the shift alone would stop at 248.
                row[x * 3] = static_cast<png_byte>((r << 3) | (r >> 2));
                row[x * 3 + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
                row[x * 3 + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose comes first so that the file is closed after a failure too, and so that a failed last
    // write counts.
    return std::fclose(file) == 0 && ok;
}
