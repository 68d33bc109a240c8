// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the fuzz targets' seed corpora from what ships: the level packs (in
// both layouts and as pack folders), an index the scan writes over them,
// progress values, the art's BMPs (and small ones in the other layouts a BMP
// may have), the shipped levels' key scripts, key maps and installed-files lists.
// Usage: make_fuzz_seeds OUT SOURCE_DIR ART_DIR
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/finding_levels.h"
#include "fuzz/pack_input.h"
#include "store/level_index.h"
#include "tests/support/support.h"

namespace {
namespace fs = std::filesystem;

// The shipped levels' header: mark, score and author come before the name.
constexpr int kLinesBeforeName = 3;
// A corner of a logo, small enough to give many quick seeds.
constexpr int kCropWidth = 16, kCropHeight = 8;

std::string SeedName(const fs::path& file) {
    std::string name = file.filename().string();
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// Every level of a pack, in name order.
std::vector<fs::path> Levels(const fs::path& pack) {
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(pack))
        if (entry.path().extension() == ".lev") levels.push_back(entry.path());
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::vector<fs::path> Packs(const fs::path& levs) {
    std::vector<fs::path> packs;
    for (const auto& entry : fs::directory_iterator(levs))
        if (entry.is_directory()) packs.push_back(entry.path());
    std::sort(packs.begin(), packs.end());
    return packs;
}

// The same level in the older layout: name, width, height, rows.
std::string OlderLayout(const std::string& level) {
    size_t at = 0;
    for (int line = 0; line < kLinesBeforeName && at != std::string::npos; line++) {
        at = level.find('\n', at);
        if (at != std::string::npos) at++;
    }
    return at == std::string::npos ? level : level.substr(at);
}

void LevelSeeds(const fs::path& levs, const fs::path& out) {
    for (const auto& pack : Packs(levs))
        for (const auto& level : Levels(pack)) {
            std::string text = ReadFile(level.string());
            WriteFile((out / SeedName(level)).string(), text);
            WriteFile((out / ("older-" + SeedName(level))).string(), OlderLayout(text));
        }
    WriteFile((out / "Editmode.txt").string(), ReadFile((levs / "MyLevels/Editmode.txt").string()));
}

// Each shipped pack as a levs folder of its own, all packs together, and a
// few entries of the other kinds beside a pack.
void PackScanSeeds(const fs::path& levs, const fs::path& out) {
    std::vector<PackEntry> all;
    for (const auto& pack : Packs(levs)) {
        std::string name = pack.filename().string();
        std::vector<PackEntry> one = {{kFolderEntry, name, ""}, {kFileEntry, name + "/inc.val", "3"}};
        for (const auto& level : Levels(pack))
            one.push_back({kFileEntry, name + "/" + level.filename().string(), ReadFile(level.string())});
        WriteFile((out / SeedName(pack)).string(), PackInputText(one));
        all.insert(all.end(), one.begin(), one.begin() + std::min<size_t>(one.size(), 4));
    }
    all.push_back({kFolderEntry, "MyLevels", ""});
    all.push_back({kFileEntry, "MyLevels/Editmode.txt", ReadFile((levs / "MyLevels/Editmode.txt").string())});
    WriteFile((out / "all-packs").string(), PackInputText(all));

    std::string level = "RuffFormat\n10\nAnn\nLinked\n3\n1\nS2x\n";
    std::vector<PackEntry> kinds = {{kFileEntry, "readme.txt", "not a pack"},
                                    {kFileEntry, "Pack/a.lev", level},
                                    {kLinkEntry, "Pack/b.lev", "Pack/a.lev"},
                                    {kLinkEntry, "Other", "Pack"},
                                    {kFifoEntry, "Pack/notes.txt", ""},
                                    {kFolderEntry, "Pack/folder.lev", ""},
                                    {kFolderEntry, "Empty", ""}};
    WriteFile((out / "entry-kinds").string(), PackInputText(kinds));
}

// The index the scan writes over the shipped packs.
void IndexSeeds(const fs::path& levs, const fs::path& out) {
    TempFolder folder;
    fs::copy(levs, folder / "levs", fs::copy_options::recursive);
    ResetGame();
    UseProgramFolder(folder);
    FindingLevelsFrame();
    WriteFile((out / "shipped-index").string(), ReadFile(folder / "levs/LevelList.txt"));
    ResetGame();  // closes the index and the log before the folder goes
}

void ProgressSeeds(const fs::path& out) {
    const char* values[] = {"1", "5", "18", "0", "-3", " 7", "2147483647", ""};
    int n = 0;
    for (const char* value : values) WriteFile((out / ("progress-" + std::to_string(n++))).string(), value);
}

// Key maps as players write them, good and bad.
void KeyConfigSeeds(const fs::path& out) {
    const char* configs[] = {"Action = Return Space\n", "# WASD\nUp = Up W\nLeft = Left A\nDown = Down S\nRight = Right D\n",
                             "Star = Keypad 8\r\nHash = # F5\n", "FullScreen = F\nScreenshot = P\n", "Jump = Space\nBack\n"};
    int n = 0;
    for (const char* config : configs) WriteFile((out / ("keys-" + std::to_string(n++))).string(), config);
}

// Installed-files lists of the fuzz target's installation, whole, in part and odd.
void InstalledFilesSeeds(const fs::path& out) {
    const char* lists[] = {"levs/P/a.lev\nlevs/P/b.lev\nlevs/Q/c.lev\n", "levs/P/b.lev\n", "",
                           "levs/Q/c.lev\r\n\nlevs/P/a.lev"};
    int n = 0;
    for (const char* list : lists) WriteFile((out / ("list-" + std::to_string(n++))).string(), list);
}

// A picture as 0xRRGGBB pixels, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
};

uint32_t Read32(const std::string& data, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; i--) value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

// The corner of a 24-bit bottom-up BMP as the art build writes them.
Image Crop(const std::string& bmp) {
    Image image;
    int width = static_cast<int>(Read32(bmp, 18)), height = static_cast<int>(Read32(bmp, 22));
    size_t offset = Read32(bmp, 10), stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    image.width = std::min(width, kCropWidth);
    image.height = std::min(height, kCropHeight);
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            size_t at = offset + static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x) * 3;
            image.rgb.push_back(static_cast<unsigned char>(bmp[at]) | static_cast<unsigned char>(bmp[at + 1]) << 8 |
                                static_cast<uint32_t>(static_cast<unsigned char>(bmp[at + 2])) << 16);
        }
    return image;
}

// The palette entry of a colour for 1, 4 and 8 bits: its brightness, one bit
// of each component, or 3-3-2 bits.
uint32_t PaletteIndex(uint32_t rgb, int bits) {
    uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    if (bits == 1) return r + g + b >= 384 ? 1 : 0;
    if (bits == 4) return (r >> 7) << 2 | (g >> 7) << 1 | b >> 7;
    return (r >> 5) << 5 | (g >> 5) << 2 | b >> 6;
}

uint32_t PaletteColour(uint32_t index, int bits) {
    if (bits == 1) return index ? 0xFFFFFF : 0;
    if (bits == 4) return (index & 4 ? 0xFF0000 : 0) | (index & 2 ? 0xFF00 : 0) | (index & 1 ? 0xFF : 0);
    return (index >> 5) * 36 << 16 | (index >> 2 & 7) * 36 << 8 | (index & 3) * 85;
}

// A BMP file with a 40-byte header (or the 12-byte one), in the given depth.
std::string Bmp(const Image& image, int bits, bool topDown, bool coreHeader) {
    int headerSize = coreHeader ? 12 : 40;
    bool paletted = bits <= 8;
    int entries = paletted ? 1 << bits : 0, entrySize = coreHeader ? 3 : 4;
    size_t stride = (static_cast<size_t>(image.width) * bits + 31) / 32 * 4;
    size_t offset = 14 + headerSize + static_cast<size_t>(entries) * entrySize;
    std::string out(offset + stride * image.height, '\0');
    auto put = [&](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; i++) out[at + i] = static_cast<char>(value >> (8 * i));
    };
    out[0] = 'B', out[1] = 'M';
    put(2, static_cast<uint32_t>(out.size()), 4);
    put(10, static_cast<uint32_t>(offset), 4);
    put(14, headerSize, 4);
    int height = topDown ? -image.height : image.height;
    if (coreHeader) {
        put(18, image.width, 2), put(20, height, 2), put(22, 1, 2), put(24, bits, 2);
    } else {
        put(18, image.width, 4), put(22, static_cast<uint32_t>(height), 4), put(26, 1, 2), put(28, bits, 2);
        put(46, entries, 4);
    }
    for (int i = 0; i < entries; i++) put(14 + headerSize + i * entrySize, PaletteColour(i, bits), entrySize);
    for (int y = 0; y < image.height; y++) {
        size_t row = offset + static_cast<size_t>(topDown ? y : image.height - 1 - y) * stride;
        for (int x = 0; x < image.width; x++) {
            uint32_t rgb = image.rgb[static_cast<size_t>(y) * image.width + x];
            if (!paletted) {
                put(row + static_cast<size_t>(x) * (bits / 8), rgb, bits / 8);
                continue;
            }
            size_t bit = static_cast<size_t>(x) * bits;
            int shift = 8 - bits - static_cast<int>(bit % 8);
            out[row + bit / 8] = static_cast<char>(out[row + bit / 8] | PaletteIndex(rgb, bits) << shift);
        }
    }
    return out;
}

void LogoSeeds(const fs::path& art, const fs::path& out) {
    for (const auto& entry : fs::directory_iterator(art))
        if (entry.path().extension() == ".bmp") fs::copy_file(entry.path(), out / entry.path().filename());
    // The packs' logos come out of the art build as levs/PACK/logo.bmp.
    std::vector<fs::path> logos;
    for (const auto& entry : fs::recursive_directory_iterator(art / "levs"))
        if (entry.path().filename() == "logo.bmp") logos.push_back(entry.path());
    std::sort(logos.begin(), logos.end());
    if (logos.empty()) return;
    for (size_t i = 0; i < logos.size(); i++) fs::copy_file(logos[i], out / ("logo-" + std::to_string(i + 1) + ".bmp"));
    Image corner = Crop(ReadFile(logos.front().string()));
    struct Layout {
        const char* name;
        int bits;
        bool topDown, coreHeader;
    } layouts[] = {{"corner-1bit.bmp", 1, false, false}, {"corner-4bit.bmp", 4, true, false},
                   {"corner-8bit.bmp", 8, false, false}, {"corner-24bit-top-down.bmp", 24, true, false},
                   {"corner-32bit.bmp", 32, false, false}, {"corner-core-header.bmp", 24, false, true}};
    for (const auto& layout : layouts)
        WriteFile((out / layout.name).string(), Bmp(corner, layout.bits, layout.topDown, layout.coreHeader));
}

void KeyScriptSeeds(const fs::path& scripts, const fs::path& out) {
    for (const auto& entry : fs::recursive_directory_iterator(scripts))
        if (entry.path().extension() == ".keys") fs::copy_file(entry.path(), out / SeedName(entry.path()));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUT SOURCE_DIR ART_DIR\n");
        return 2;
    }
    fs::path out = argv[1], source = argv[2], art = argv[3];
    fs::path levs = source / "data/levs";
    fs::remove_all(out);
    for (const char* target :
         {"level_file", "pack_scan", "level_index", "progress", "logo", "key_script", "key_config", "installed_files"})
        fs::create_directories(out / target);
    LevelSeeds(levs, out / "level_file");
    PackScanSeeds(levs, out / "pack_scan");
    IndexSeeds(levs, out / "level_index");
    ProgressSeeds(out / "progress");
    LogoSeeds(art, out / "logo");
    KeyScriptSeeds(source / "tests/level_scripts", out / "key_script");
    KeyConfigSeeds(out / "key_config");
    InstalledFilesSeeds(out / "installed_files");
    return 0;
}
