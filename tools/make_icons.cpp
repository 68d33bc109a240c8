// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the program's icon (a 24-bit BMP made by make_art) into the PNG icons
// a desktop shows, enlarged by whole pixels of the art it was drawn from (the
// icon may itself be an enlarged picture); black, the game's key colour,
// becomes transparent.
//
//   make_icons ICON.bmp OUTPUT_DIR SIZE...     writes OUTPUT_DIR/SIZE/moxtrel.png
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/png.h"

namespace {
constexpr size_t kBmpHeaderBytes = 54;
constexpr int kBmpBitsPerPixel = 24;

struct Rgb {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, rows from the top
};

uint32_t Read32(const std::vector<unsigned char>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

bool ReadBmp(const std::string& path, Rgb& image) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kBmpHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M' || bytes[28] != kBmpBitsPerPixel)
        return false;
    image.width = static_cast<int>(Read32(bytes, 18));
    image.height = static_cast<int>(Read32(bytes, 22));
    size_t stride = (static_cast<size_t>(image.width) * 3 + 3) & ~size_t{3};
    size_t offset = Read32(bytes, 10);
    if (image.width <= 0 || image.height <= 0 || offset + stride * image.height > bytes.size()) return false;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            size_t at = offset + (image.height - 1 - y) * stride + x * 3;
            image.pixels[static_cast<size_t>(y) * image.width + x] = bytes[at + 2] << 16 | bytes[at + 1] << 8 | bytes[at];
        }
    return true;
}

bool UniformBlocks(const Rgb& image, int block) {
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (image.pixels[static_cast<size_t>(y) * image.width + x] !=
                image.pixels[static_cast<size_t>(y - y % block) * image.width + x - x % block])
                return false;
    return true;
}

// The art's own pixels: the icon shrunk by the largest block it is made of.
Rgb ArtPixels(const Rgb& image) {
    int block = image.width;
    while (image.width % block || image.height % block || !UniformBlocks(image, block)) block--;
    Rgb art{image.width / block, image.height / block, {}};
    for (int y = 0; y < art.height; y++)
        for (int x = 0; x < art.width; x++)
            art.pixels.push_back(image.pixels[static_cast<size_t>(y) * block * image.width + x * block]);
    return art;
}

// Enlarged by whole pixels; black becomes transparent.
bool WriteScaledPng(const std::string& path, const Rgb& image, int size) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            uint32_t c = image.pixels[static_cast<size_t>(y * image.height / size) * image.width + x * image.width / size];
            rgba.insert(rgba.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                                     static_cast<uint8_t>(c ? 255 : 0)});
        }
    return WritePngBytes(path, rgba, size, size, true);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons ICON.bmp OUTPUT_DIR SIZE...\n");
        return 2;
    }
    Rgb drawn;
    if (!ReadBmp(argv[1], drawn)) {
        std::fprintf(stderr, "make_icons: %s is not a 24-bit BMP\n", argv[1]);
        return 1;
    }
    Rgb icon = ArtPixels(drawn);
    for (int i = 3; i < argc; i++) {
        int size = std::atoi(argv[i]);
        if (size <= 0 || size % icon.width) {
            std::fprintf(stderr, "make_icons: %s is not a whole multiple of the icon art's %d pixels\n", argv[i], icon.width);
            return 2;
        }
        std::filesystem::path folder = std::filesystem::path(argv[2]) / argv[i];
        std::filesystem::create_directories(folder);
        if (!WriteScaledPng((folder / "moxtrel.png").string(), icon, size)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", (folder / "moxtrel.png").c_str());
            return 1;
        }
    }
    return 0;
}
