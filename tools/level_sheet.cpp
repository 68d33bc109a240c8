// Draws every level given, with the game's own renderer (as the editor shows
// it, start points included), on one contact sheet PNG with its name under it.
//
//   level_sheet OUTPUT.png LEVEL.lev...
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
#include "level/renderer.h"
#include "platform/api/wingdi.h"
#include "platform/api/winuser.h"
#include "tools/solver.h"

namespace {
// Each level a screen, 4 pixels apart from the next on every side.
constexpr int kGap = 4;
constexpr int kCellWidth = kScreenWidth + 2 * kGap, kCellHeight = kScreenHeight + 2 * kGap, kColumns = 5;
// The name stands in the bottom row, as long as fits the screen's width.
constexpr int32_t kNameY = 207;
constexpr size_t kNameLength = kScreenWidth / kFontCellWidth;

void LoadPictures() {
    for (int n = kFirstPictureNumber; n <= kLastPictureNumber; n++) {
        HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(n));
        Picture* picture = PictureFromBitmap(Game.BackBuffer, bitmap);
        DeleteObject(bitmap);
        if (n == kFontPictureNumber) Game.FontPicture = picture;
        else Game.Pictures[n] = picture;
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: level_sheet OUTPUT.png LEVEL.lev...\n");
        return 2;
    }
    int count = argc - 2;
    int rows = (count + kColumns - 1) / kColumns;
    int width = kColumns * kCellWidth, height = rows * kCellHeight;
    std::vector<uint16_t> sheet(static_cast<size_t>(width) * height, 0x2104);
    for (int i = 0; i < count; i++) {
        if (!LoadForSolving(argv[2 + i], 2)) {
            std::fprintf(stderr, "level_sheet: cannot load %s\n", argv[2 + i]);
            return 1;
        }
        AllocatePixels(Game.BlankFrame);
        AllocatePixels(Game.BackBuffer);
        LoadPictures();
        Game.CameraX = Game.CameraY = 0;
        Game.AnimPhase = 1;
        ClearFrame();
        DrawLevel(1);
        std::string name = Game.LevelName;
        if (!name.empty() && name.back() == '\n') name.pop_back();
        PrintText(Game.FontPicture, 0, kNameY, kFontCellWidth, kFontCellHeight, name.substr(0, kNameLength).c_str());
        int left = (i % kColumns) * kCellWidth + kGap, top = (i / kColumns) * kCellHeight + kGap;
        for (int y = 0; y < kScreenHeight; y++)
            for (int x = 0; x < kScreenWidth; x++)
                sheet[static_cast<size_t>(top + y) * width + left + x] = Game.BackBuffer.Origin[x + y * kScreenWidth];
        for (auto& picture : Game.Pictures) FreePicture(picture), picture = nullptr;
        FreePicture(Game.FontPicture);
        Game.FontPicture = nullptr;
    }
    return WritePng(argv[1], sheet, width, height) ? 0 : 1;
}
