// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws every level given whole, with the game's own renderer (as the editor
// shows it, start points included), scaled to fit one box of a contact sheet
// PNG, with its name, its size and its idea (the mechanisms it holds) under it.
//
//   moxtrel-sheet OUTPUT.png LEVEL.lev...
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/geometry.h"
#include "gfx/frame.h"
#include "gfx/picture.h"
#include "gfx/surface.h"
#include "gfx/text.h"
#include "host/png.h"
#include "level/grid.h"
#include "level/renderer.h"
#include "platform/api/wingdi.h"
#include "platform/api/winuser.h"
#include "tools/solver.h"

namespace {
// Each level in a box of two screens' width, its text below it, the boxes
// kGap pixels apart on every side.
constexpr int kBox = 2 * kScreenWidth;
constexpr int kTextLines = 6;
constexpr int kGap = 6;
constexpr int kColumns = 5;
constexpr int kCellWidth = kBox + 2 * kGap, kCellHeight = kBox + kTextLines * kFontCellHeight + 3 * kGap;
constexpr size_t kLineLength = kBox / kFontCellWidth;
constexpr uint16_t kBackground = 0x2104;
// The rows of cells a screen shows whole above its status line.
constexpr int kViewPixelsHigh = 25 * kTileSize;

struct Image {
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;
    uint16_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What a level is about, named by the tiles that bring each idea.
struct Idea {
    const char* name;
    std::vector<TileCode> tiles;
};
const Idea kIdeas[] = {
    {"spikes", {TileSpike, TileSpikeHanging}},
    {"water", {TileWater}},
    {"collapsing floors", {TileCollapse1, TileCollapse2}},
    {"see-saws", {TileSeeSawFlat, TileSeeSawLeftUp, TileSeeSawRightUp}},
    {"slides", {TileSlideLeft, TileSlideRight}},
    {"travelators", {TileTravelatorLeft, TileTravelatorRight}},
    {"lifts", {TileLift}},
    {"doors", {TileDoorClosed, TileDoorOpen, TileDoorSwitchOff, TileDoorSwitchOn}},
    {"floor switches", {TileFloorSwitchOff, TileFloorSwitchOn}},
    {"flip slides", {TileFlipFloor, TileFlipSlide}},
    {"ClikWalls", {TileClikWall, TileClikWallShut}},
    {"teleporters", {TileTeleporterRed, TileTeleporterBlue, TileTeleporterGreen, TileTeleporterYellow}},
    {"rocks", {TileRockStart}},
    {"bats", {TileBatStart}},
};

void LoadPictures() {
    for (int n = kFirstPictureNumber; n <= kLastPictureNumber; n++) {
        HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(n));
        Picture* picture = PictureFromBitmap(Game.BackBuffer, bitmap);
        DeleteObject(bitmap);
        if (n == kFontPictureNumber) Game.FontPicture = picture;
        else Game.Pictures[n] = picture;
    }
}

void FreePictures() {
    for (auto& picture : Game.Pictures) FreePicture(picture), picture = nullptr;
    FreePicture(Game.FontPicture);
    Game.FontPicture = nullptr;
}

// The loaded level whole, a screen at a time through the camera. The game
// never draws the first column and row, so the picture leaves them out too.
constexpr int kFirstDrawnCell = 1;
Image DrawWholeLevel() {
    Image level{std::max(0, Game.LevelWidth - kFirstDrawnCell) * kTileSize,
                std::max(0, Game.LevelHeight - kFirstDrawnCell) * kTileSize, {}};
    level.pixels.resize(static_cast<size_t>(level.width) * level.height);
    Game.CameraFineX = Game.CameraFineY = 0;
    for (int top = 0; top < level.height; top += kViewPixelsHigh)
        for (int left = 0; left < level.width; left += kScreenWidth) {
            Game.CameraX = kFirstDrawnCell + left / kTileSize;
            Game.CameraY = kFirstDrawnCell + top / kTileSize;
            ClearFrame();
            DrawLevel(1);
            for (int y = 0; y < std::min(kViewPixelsHigh, level.height - top); y++)
                for (int x = 0; x < std::min(kScreenWidth, level.width - left); x++)
                    level.at(left + x, top + y) = Game.BackBuffer.Origin[x + y * kScreenWidth];
        }
    return level;
}

// Enlarged by whole pixels when it fits more than once, shrunk by averaging
// when it does not fit at all.
Image FitInBox(const Image& level) {
    if (level.width == 0 || level.height == 0) return {};
    if (level.width <= kBox && level.height <= kBox) {
        int scale = std::min(kBox / level.width, kBox / level.height);
        Image fitted{level.width * scale, level.height * scale, {}};
        fitted.pixels.resize(static_cast<size_t>(fitted.width) * fitted.height);
        for (int y = 0; y < fitted.height; y++)
            for (int x = 0; x < fitted.width; x++) fitted.at(x, y) = level.at(x / scale, y / scale);
        return fitted;
    }
    int longer = std::max(level.width, level.height);
    Image fitted{std::max(1, level.width * kBox / longer), std::max(1, level.height * kBox / longer), {}};
    fitted.pixels.resize(static_cast<size_t>(fitted.width) * fitted.height);
    for (int y = 0; y < fitted.height; y++)
        for (int x = 0; x < fitted.width; x++) {
            int x0 = x * level.width / fitted.width, x1 = std::max(x0 + 1, (x + 1) * level.width / fitted.width);
            int y0 = y * level.height / fitted.height, y1 = std::max(y0 + 1, (y + 1) * level.height / fitted.height);
            int red = 0, green = 0, blue = 0, count = (x1 - x0) * (y1 - y0);
            for (int sy = y0; sy < y1; sy++)
                for (int sx = x0; sx < x1; sx++) {
                    uint16_t c = level.at(sx, sy);
                    red += c >> 11, green += c >> 5 & 0x3f, blue += c & 0x1f;
                }
            fitted.at(x, y) = static_cast<uint16_t>(red / count << 11 | green / count << 5 | blue / count);
        }
    return fitted;
}

std::string IdeaOfLevel() {
    std::string idea;
    for (const Idea& entry : kIdeas) {
        bool held = false;
        for (int y = 0; y < Game.LevelHeight && !held; y++)
            for (int x = 0; x < Game.LevelWidth && !held; x++)
                held = std::find(entry.tiles.begin(), entry.tiles.end(), CellAt(x, y)) != entry.tiles.end();
        if (held) idea += (idea.empty() ? "" : ", ") + std::string(entry.name);
    }
    return idea.empty() ? "walking, climbing and jumping" : idea;
}

// Text broken at spaces into lines of the box's width, at most `lines` of them.
std::vector<std::string> Wrap(const std::string& text, size_t lines) {
    std::vector<std::string> wrapped;
    size_t at = 0;
    while (at < text.size() && wrapped.size() < lines) {
        size_t end = at + kLineLength;
        if (end < text.size()) {
            size_t space = text.rfind(' ', end);
            if (space != std::string::npos && space > at) end = space;
        }
        end = std::min(end, text.size());
        wrapped.push_back(text.substr(at, end - at));
        at = text.find_first_not_of(' ', end);
        if (at == std::string::npos) break;
    }
    return wrapped;
}

// One line of text in the game's font, a screen's width at a time.
void DrawTextLine(Image& sheet, int left, int top, const std::string& text) {
    constexpr size_t kScreenChars = kScreenWidth / kFontCellWidth;
    for (size_t from = 0; from < text.size(); from += kScreenChars) {
        std::fill_n(Game.BackBuffer.Origin, kScreenWidth * kFontCellHeight, kBackground);
        PrintText(Game.FontPicture, 0, 0, kFontCellWidth, kFontCellHeight, text.substr(from, kScreenChars).c_str());
        int x0 = left + static_cast<int>(from) * kFontCellWidth;
        for (int y = 0; y < kFontCellHeight; y++)
            for (int x = 0; x < kScreenWidth; x++) sheet.at(x0 + x, top + y) = Game.BackBuffer.Origin[x + y * kScreenWidth];
    }
}

void DrawBox(Image& sheet, int index) {
    int left = index % kColumns * kCellWidth + kGap, top = index / kColumns * kCellHeight + kGap;
    Image picture = FitInBox(DrawWholeLevel());
    int pictureLeft = left + (kBox - picture.width) / 2, pictureTop = top + (kBox - picture.height) / 2;
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++) sheet.at(pictureLeft + x, pictureTop + y) = picture.at(x, y);

    std::string name = Game.LevelName;
    if (!name.empty() && name.back() == '\n') name.pop_back();
    std::vector<std::string> lines{name.substr(0, kLineLength),
                                   std::to_string(Game.LevelWidth) + " x " + std::to_string(Game.LevelHeight)};
    for (const std::string& line : Wrap(IdeaOfLevel(), kTextLines - lines.size())) lines.push_back(line);
    for (size_t i = 0; i < lines.size(); i++)
        DrawTextLine(sheet, left, top + kBox + kGap + static_cast<int>(i) * kFontCellHeight, lines[i]);
}
}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: moxtrel-sheet OUTPUT.png LEVEL.lev...\n";
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int count = argc - 2;
    int rows = (count + kColumns - 1) / kColumns;
    Image sheet{std::min(count, kColumns) * kCellWidth, rows * kCellHeight, {}};
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, kBackground);
    for (int i = 0; i < count; i++) {
        if (!LoadForSolving(argv[2 + i], 2)) {
            std::fprintf(stderr, "moxtrel-sheet: cannot load %s\n", argv[2 + i]);
            return 1;
        }
        AllocatePixels(Game.BlankFrame);
        AllocatePixels(Game.BackBuffer);
        LoadPictures();
        Game.AnimPhase = 1;
        DrawBox(sheet, i);
        FreePictures();
    }
    if (!WritePng(argv[1], sheet.pixels, sheet.width, sheet.height)) {
        std::fprintf(stderr, "moxtrel-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
