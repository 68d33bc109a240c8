// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the art sources (pixel maps with a colour legend, and a few drawing
// steps) into 24-bit BMP files and a C++ file that embeds them.
//
//   make_art OUTPUT_DIR SOURCE.art...
//
// Source lines:
//   legend C RRGGBB             character C stands for a colour (in every file after it)
//   bitmap N W H | icon N W H   starts a picture, all black
//   logo W H "PACK"             a pack's logo, written as levs/PACK/logo.bmp only, not embedded
//   fill RRGGBB | rect X Y W H RRGGBB | ring CX CY RADIUS THICKNESS RRGGBB
//   map X Y ... end             rows of legend characters; a space leaves a pixel as it is
//   text X Y SCALE RRGGBB [SHADOW] "TEXT"   in the font's glyphs, SCALE pixels per glyph pixel
//   copy N X Y SCALE            a picture made earlier, enlarged, its black left out
//   font N W H / rowcolour ROW RRGGBB / glyph C ... end    the font strip and its glyphs
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct Image {
    int number = 0;
    bool icon = false;
    bool logo = false;
    std::string pack;  // a logo's pack folder
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, rows from the top
    void Set(int x, int y, uint32_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) rgb[static_cast<size_t>(y) * width + x] = colour;
    }
};

struct Glyph {
    std::vector<std::string> rows;
};

std::map<char, uint32_t> legend;
std::map<char, Glyph> glyphs;
std::map<int, uint32_t> rowColours;
std::vector<Image> images;
constexpr int glyphLeft = 1, glyphTop = 2;  // where a glyph stands in its font cell

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "make_art: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

// Splits the rest of a line at its quoted string: what stands before it, and the string.
void SplitQuoted(const std::string& rest, std::string& before, std::string& quoted, const std::string& where) {
    size_t open = rest.find('"'), close = rest.rfind('"');
    if (open == std::string::npos || close <= open) Fail(where, "needs a quoted string");
    before = rest.substr(0, open);
    quoted = rest.substr(open + 1, close - open - 1);
}

uint32_t Colour(const std::string& where, const std::string& hex) {
    if (hex.size() != 6) Fail(where, "bad colour " + hex);
    return static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
}

void DrawText(Image& image, int x, int y, int scale, uint32_t colour, const std::string& text, const std::string& where) {
    int advance = 0;
    for (char c : text) {
        auto found = glyphs.find(c);
        if (found == glyphs.end()) Fail(where, std::string("no glyph for ") + c);
        int glyphWidth = 0;
        for (size_t row = 0; row < found->second.rows.size(); row++) {
            const std::string& line = found->second.rows[row];
            glyphWidth = std::max<int>(glyphWidth, static_cast<int>(line.size()));
            for (size_t column = 0; column < line.size(); column++)
                if (line[column] == '#')
                    for (int dy = 0; dy < scale; dy++)
                        for (int dx = 0; dx < scale; dx++)
                            image.Set(x + advance + static_cast<int>(column) * scale + dx,
                                      y + static_cast<int>(row) * scale + dy, colour);
        }
        advance += (c == ' ' ? 4 : glyphWidth + 1) * scale;
    }
}

const Image* Find(int number) {
    for (const auto& image : images)
        if (image.number == number && !image.icon && !image.logo) return &image;
    return nullptr;
}

void RenderFontStrip(Image& strip) {
    for (int k = 0; k < 95; k++) {
        char c = static_cast<char>(32 + k);
        auto found = glyphs.find(c);
        if (found == glyphs.end()) continue;
        for (size_t row = 0; row < found->second.rows.size(); row++)
            for (size_t column = 0; column < found->second.rows[row].size(); column++)
                if (found->second.rows[row][column] == '#') {
                    int y = glyphTop + static_cast<int>(row);
                    strip.Set(8 * k + glyphLeft + static_cast<int>(column), y, rowColours[y]);
                }
    }
}

void ReadSource(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail(path, "cannot read");
    std::string line;
    int number = 0;
    Image* image = nullptr;
    auto where = [&] { return path + ":" + std::to_string(number); };
    auto readRows = [&](std::vector<std::string>& rows) {
        while (std::getline(in, line)) {
            number++;
            if (line == "end") return;
            rows.push_back(line);
        }
        Fail(where(), "no end");
    };
    while (std::getline(in, line)) {
        number++;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "legend") {
            char c;
            std::string hex;
            words >> c >> hex;
            legend[c] = Colour(where(), hex);
        } else if (verb == "bitmap" || verb == "icon" || verb == "font" || verb == "logo") {
            images.emplace_back();
            image = &images.back();
            image->icon = verb == "icon";
            image->logo = verb == "logo";
            if (!image->logo) words >> image->number;
            words >> image->width >> image->height;
            if (image->logo) {
                std::string rest, before;
                std::getline(words, rest);
                SplitQuoted(rest, before, image->pack, where());
                if (image->pack.empty()) Fail(where(), "a logo needs its pack's folder");
            }
            if (image->width < 1 || image->height < 1) Fail(where(), "bad size");
            image->rgb.assign(static_cast<size_t>(image->width) * image->height, 0);
        } else if (verb == "rowcolour") {
            int row;
            std::string hex;
            words >> row >> hex;
            rowColours[row] = Colour(where(), hex);
        } else if (verb == "glyph") {
            std::string rest;
            std::getline(words, rest);
            if (rest.size() < 2) Fail(where(), "glyph needs a character");
            readRows(glyphs[rest[1]].rows);
        } else if (!image) {
            Fail(where(), "drawing before any bitmap");
        } else if (verb == "fill") {
            std::string hex;
            words >> hex;
            for (auto& pixel : image->rgb) pixel = Colour(where(), hex);
        } else if (verb == "rect") {
            int x, y, w, h;
            std::string hex;
            words >> x >> y >> w >> h >> hex;
            for (int dy = 0; dy < h; dy++)
                for (int dx = 0; dx < w; dx++) image->Set(x + dx, y + dy, Colour(where(), hex));
        } else if (verb == "ring") {
            double cx, cy, radius, thickness;
            std::string hex;
            words >> cx >> cy >> radius >> thickness >> hex;
            for (int y = 0; y < image->height; y++)
                for (int x = 0; x < image->width; x++) {
                    double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = dx * dx + dy * dy;
                    if (d <= radius * radius && d >= (radius - thickness) * (radius - thickness))
                        image->Set(x, y, Colour(where(), hex));
                }
        } else if (verb == "map") {
            int x, y;
            words >> x >> y;
            std::vector<std::string> rows;
            readRows(rows);
            for (size_t row = 0; row < rows.size(); row++)
                for (size_t column = 0; column < rows[row].size(); column++) {
                    char c = rows[row][column];
                    if (c == ' ') continue;
                    auto found = legend.find(c);
                    if (found == legend.end()) Fail(where(), std::string("no legend for ") + c);
                    image->Set(x + static_cast<int>(column), y + static_cast<int>(row), found->second);
                }
        } else if (verb == "text") {
            int x, y, scale;
            std::string hex, rest;
            words >> x >> y >> scale >> hex;
            std::getline(words, rest);
            std::string shadow, text;
            SplitQuoted(rest, shadow, text, where());
            std::istringstream shadowWord(shadow);
            std::string shadowHex;
            if (shadowWord >> shadowHex)
                DrawText(*image, x + scale, y + scale, scale, Colour(where(), shadowHex), text, where());
            DrawText(*image, x, y, scale, Colour(where(), hex), text, where());
        } else if (verb == "copy") {
            int from, x, y, scale;
            words >> from >> x >> y >> scale;
            const Image* source = Find(from);
            if (!source) Fail(where(), "no picture " + std::to_string(from) + " made before");
            for (int sy = 0; sy < source->height; sy++)
                for (int sx = 0; sx < source->width; sx++)
                    for (int d = 0; d < scale * scale; d++) {
                        uint32_t colour = source->rgb[static_cast<size_t>(sy) * source->width + sx];
                        if (colour != 0)  // black lets what lies behind show, as in every blit
                            image->Set(x + sx * scale + d % scale, y + sy * scale + d / scale, colour);
                    }
        } else {
            Fail(where(), "unknown step " + verb);
        }
    }
}

std::vector<unsigned char> Bmp(const Image& image) {
    int stride = (image.width * 3 + 3) & ~3;
    uint32_t pixelBytes = static_cast<uint32_t>(stride * image.height);
    std::vector<unsigned char> out(54 + pixelBytes, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(image.width));
    put32(22, static_cast<uint32_t>(image.height));
    out[26] = 1;
    out[28] = 24;
    put32(34, pixelBytes);
    put32(38, 3780);
    put32(42, 3780);
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            uint32_t c = image.rgb[static_cast<size_t>(image.height - 1 - y) * image.width + x];
            size_t at = 54 + static_cast<size_t>(y) * stride + x * 3;
            out[at] = c & 0xFF;
            out[at + 1] = (c >> 8) & 0xFF;
            out[at + 2] = (c >> 16) & 0xFF;
        }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_art OUTPUT_DIR SOURCE.art...\n");
        return 2;
    }
    std::string output = argv[1];
    for (int i = 2; i < argc; i++) ReadSource(argv[i]);
    std::string code = "// Made by make_art from resources/art; do not edit.\n#include \"platform/api/resources.h\"\n\n";
    std::string table = "const EmbeddedResource kEmbeddedResources[] = {\n";
    int embedded = 0;
    for (auto& image : images) {
        if (image.number == 168 && !rowColours.empty()) RenderFontStrip(image);
        std::vector<unsigned char> bmp = Bmp(image);
        auto write = [&](const std::string& path) {
            std::ofstream file(path, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
        };
        if (image.logo) {
            std::string folder = output + "/levs/" + image.pack;
            std::filesystem::create_directories(folder);
            write(folder + "/logo.bmp");
            continue;
        }
        std::string name = (image.icon ? "icon" : "bitmap") + std::to_string(image.number);
        write(output + "/" + name + ".bmp");
        embedded++;
        code += "static const unsigned char " + name + "[] = {";
        for (size_t k = 0; k < bmp.size(); k++) code += (k % 24 ? "" : "\n") + std::to_string(bmp[k]) + ",";
        code += "};\n";
        table += "    {" + std::to_string(image.number) + ", " + (image.icon ? "true" : "false") + ", " + name +
                 ", sizeof(" + name + ")},\n";
    }
    code += "\n" + table + "};\nconst int kEmbeddedResourceCount = " + std::to_string(embedded) + ";\n";
    std::ofstream(output + "/resources.cpp") << code;
    return 0;
}
