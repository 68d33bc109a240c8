// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/support/bench_levels.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/shell.h"
#include "core/game_state.h"
#include "gfx/picture.h"
#include "gfx/surface.h"
#include "platform/api/gx.h"
#include "platform/api/wingdi.h"
#include "platform/api/winuser.h"

namespace {
namespace fs = std::filesystem;

// Width times height from a level's header, 0 for a file in the older layout.
long Area(const fs::path& level) {
    std::ifstream in(level);
    std::string format, score, author, name;
    // Both start at 0, so a header that ends early gives an area of 0.
    long width = 0, height = 0;
    std::getline(in, format);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and anything after the word is accepted.
    if (format.rfind("RuffFormat", 0) != 0) return 0;
    // Score, author and name are read as whole lines because they may hold spaces; only then do
    // the two numbers follow.
    std::getline(in, score);
    std::getline(in, author);
    std::getline(in, name);
    in >> width >> height;
    return width * height;
}

std::string ShippedLevel(bool largest) {
    std::string best;
    long bestArea = 0;
    for (const std::string& level : ShippedLevels()) {
        long area = Area(level);
        // The first level is taken whatever its area. After that the comparison is strict, so
        // equal areas keep the earlier path: of 800, 2400 and 2400 the largest is the second.
        if (best.empty() || (largest ? area > bestArea : area < bestArea)) {
            best = level;
            bestArea = area;
        }
    }
    return best;
}
}  // namespace

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> levels;
    for (const auto& entry : fs::recursive_directory_iterator(MOXTREL_SOURCE "/data/levs"))
        if (entry.path().extension() == ".lev") levels.push_back(entry.path().string());
    // A directory walk has no fixed order; sorting keeps the benchmark order and the choice
    // between equal areas the same everywhere.
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string SmallestShippedLevel() { return ShippedLevel(false); }
std::string LargestShippedLevel() { return ShippedLevel(true); }

bool OpenBenchDisplay() {
    // The window class is registered once per process, however often the display is opened.
    static bool registered = false;
    if (!registered) RegisterMainWindowClass(nullptr, u"Bench.Window");
    registered = true;
    HWND window = CreateWindowExW(0, u"Bench.Window", u"b", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (GXOpenDisplay(window, GX_FULLSCREEN) == 0) return false;
    AllocatePixels(Game.BlankFrame);
    AllocatePixels(Game.BackBuffer);
    for (int n = kFirstPictureNumber; n <= kLastPictureNumber; n++) {
        HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(n));
        // The slot's former picture is released before the pointer is replaced, so a second
        // opening does not lose it.
        FreePicture(Game.Pictures[n]);
        Game.Pictures[n] = PictureFromBitmap(Game.BackBuffer, bitmap);
        DeleteObject(bitmap);
    }
    Game.TransparentColour = ColourFromRGB(Game.BackBuffer, 0x000000);
    return true;
}
