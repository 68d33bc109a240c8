// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures from bitmaps, the blitter and font text.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_state.h"
#include "gfx/blit.h"
#include "gfx/frame.h"
#include "gfx/pack_logo.h"
#include "gfx/picture.h"
#include "gfx/text.h"
#include "platform/api/aygshell.h"
#include "platform/api/display.h"
#include "platform/api/winbase.h"
#include "platform/api/wingdi.h"
#include "platform/api/winuser.h"
#include "tests/support/cases.h"
#include "tests/support/support.h"

namespace {
// The fixture for the picture, blitter and text tests. Each test gets its own folder, a freshly
// reset game and a back buffer with pixels. Bitmaps go in as bytes, become a file, then a bitmap
// handle, then a picture in the back buffer's pixel format, while blits and text are judged by
// reading single pixels back from that buffer.
class Graphics : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGame();
        // The tests read and fill the buffer directly, so it needs its pixels before a test body
        // runs.
        AllocatePixels(Game.BackBuffer);
    }

    // Each call overwrites the same picture.bmp. The bitmap handle is gone on return, so the
    // caller holds only the picture and releases it with FreePicture. Null comes back for a file
    // that is refused.
    Picture* FromBmp(const std::string& bmp) {
        WriteFile(folder / "picture.bmp", bmp);
        HBITMAP bitmap = SHLoadImageFile(Wide(folder / "picture.bmp").c_str());
        Picture* picture = PictureFromBitmap(Game.BackBuffer, bitmap);
        DeleteObject(bitmap);
        return picture;
    }

    static std::u16string Wide(const std::string& path) {
        std::u16string wide(512, u'\0');
        int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), 512);
        // A length of -1 makes the call count the closing zero as well: "ab" gives 3 and is cut to
        // 2 characters. A failed conversion, such as a path too long for 512 characters, gives 0
        // and so an empty string.
        wide.resize(n > 0 ? n - 1 : 0);
        return wide;
    }

    // Rows are 176 pixels apart, so At(10, 50) reads index 8810. There is no range check: callers
    // keep x within 0 to 175 and y within 0 to 219.
    uint16_t At(int x, int y) { return Game.BackBuffer.Origin[x + y * 176]; }

    TempFolder folder;
};

// Colours have red in the low byte, so 0x0000FF is red. Each channel keeps its top five bits: 0x07
// drops to 0, and 0x08 becomes 1, which gives 0x0841 for 0x080808. In the 565 layout the lowest
// green bit stays clear, hence 0x07C0 for full green and 0xFFDF for white. With neither flag the
// result is 0.
TEST_F(Graphics, ColourConversion) {
    struct {
        uint32_t colour, flags;
        uint16_t want;
    } cases[] = {
        {0x0000FF, kfDirect565, 0xF800}, {0x00FF00, kfDirect565, 0x07C0}, {0xFF0000, kfDirect565, 0x001F},
        {0xFFFFFF, kfDirect565, 0xFFDF}, {0xFF00FF, kfDirect565, 0xF81F}, {0x070707, kfDirect565, 0},
        {0x000000, kfDirect565, 0},      {0x080808, kfDirect565, 0x0841}, {0x0000FF, kfDirect555, 0x7C00},
        {0xFFFFFF, kfDirect555, 0x7FFF}, {0x0000FF, 0, 0},
    };
    for (const auto& c : cases) {
        Surface surface;
        surface.FormatFlags = c.flags;
        EXPECT_EQ(ColourFromRGB(surface, c.colour), c.want) << std::hex << c.colour << " " << c.flags;
    }
    // Red is used because it is non-zero in both layouts above, so a 0 here cannot be mistaken for
    // a converted black.
    Surface deep;
    deep.BitsPerPixel = 24;
    EXPECT_EQ(ColourFromRGB(deep, 0x0000FF), 0);
}

TEST_F(Graphics, OddWidthBitmapKeepsItsOwnColumns) {
    // 118 wide: the section rows are 120 pixels (360 bytes); the picture keeps 118.
    std::vector<uint32_t> rgb(118 * 2);
    // MakeBmp takes red in the high byte, the reverse of ColourFromRGB. Both rows are blue with a
    // red last column, so a picture that kept the padding would show it at index 118, where the
    // second row's blue is expected.
    for (int x = 0; x < 118; x++) rgb[x] = rgb[118 + x] = x == 117 ? 0xFF0000 : 0x0000FF;
    rgb[0] = 0xFF0000;  // top-left pure red
    Picture* picture = FromBmp(MakeBmp(118, 2, rgb));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Pixels, nullptr);
    EXPECT_EQ(picture->Width, 118);
    EXPECT_EQ(picture->Height, 2);
    EXPECT_EQ(picture->Pixels[0], 0xF800);
    EXPECT_EQ(picture->Pixels[117], 0xF800);
    EXPECT_EQ(picture->Pixels[118], 0x001F);  // second row starts right after the 118th pixel
    FreePicture(picture);
}

// The same six pixels are stored at several depths. A row of 3 pixels takes 9 bytes at 24 bits and
// 2 at 4 bits before padding, so row padding is covered too. Index i picks a palette entry equal
// to rgb[i], which lets one table of expected values serve all the files.
TEST_F(Graphics, BmpLayoutsAllReadTheSame) {
    std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    std::vector<uint32_t> indices = {0, 1, 2, 3, 4, 5};
    std::string files[] = {MakeBmp(3, 2, rgb, 24), MakeBmp(3, 2, rgb, 24, true), MakeBmp(3, 2, rgb, 32),
                           MakeBmp(3, 2, indices, 8, false, palette), MakeBmp(3, 2, indices, 4, true, palette)};
    // The grey 0x808080 keeps 16 in each channel: 0x8000 + 0x0400 + 0x0010 is 0x8410.
    const uint16_t want[] = {0xF800, 0x07C0, 0x001F, 0xFFDF, 0, 0x8410};
    for (const auto& file : files) {
        Picture* picture = FromBmp(file);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->Pixels, nullptr);
        for (int i = 0; i < 6; i++) EXPECT_EQ(picture->Pixels[i], want[i]) << i;
        FreePicture(picture);
    }
}

TEST_F(Graphics, BrokenBmpFilesGiveNoPicture) {
    std::string good = MakeBmp(4, 4, std::vector<uint32_t>(16, 0x123456));
    std::string huge = good, wrongSize = good, badIndex = MakeBmp(2, 1, {0, 7}, 8, false, {0x111111, 0x222222});
    // Width and height are little-endian 32-bit values at bytes 18 and 22 of a BMP, so 40 9c 00 00
    // reads as 0x9C40. The length is given because the literal contains zero bytes.
    std::memcpy(&huge[18], "\x40\x9c\x00\x00\x40\x9c\x00\x00", 8);  // 40000 by 40000 pixels
    std::memcpy(&wrongSize[18], "\x40\x00\x00\x00", 4);              // 64 wide, with data for 4
    // In order: cut inside the headers, cut short in the pixel data, two sizes that do not match
    // the data, an index of 7 into a palette of two, the right signature followed by nonsense, and
    // plain text.
    std::string files[] = {good.substr(0, 30), good.substr(0, good.size() - 5), huge, wrongSize, badIndex,
                           std::string("BM") + std::string(100, '\xff'), "not a picture at all"};
    for (const auto& file : files) EXPECT_EQ(FromBmp(file), nullptr) << file.size();
    EXPECT_EQ(SHLoadImageFile(Wide(folder / "missing.bmp").c_str()), nullptr);
}

TEST_F(Graphics, PackLogoIsReplacedOrGone) {
    std::string pack = folder.path();
    // The game's folder paths use backslashes, and PackFolder ends with one.
    std::replace(pack.begin(), pack.end(), '/', '\\');
    std::snprintf(Game.PackFolder, sizeof(Game.PackFolder), "%s\\pack\\", pack.c_str());
    WriteFile(folder / "pack/logo.bmp", MakeBmp(172, 70, std::vector<uint32_t>(172 * 70, 0x00FF00)));
    LoadPackLogo();
    ASSERT_NE(Game.PackLogo, nullptr);
    EXPECT_EQ(Game.PackLogo->Pixels[0], 0x07C0);
    // The first round starts with a good logo loaded, so it shows that a failed load drops the old
    // logo instead of keeping it.
    for (const char* broken : {"", "BM garbage"}) {
        WriteFile(folder / "pack/logo.bmp", broken);
        LoadPackLogo();
        EXPECT_EQ(Game.PackLogo, nullptr);
    }
    std::remove((folder / "pack/logo.bmp").c_str());
    LoadPackLogo();
    EXPECT_EQ(Game.PackLogo, nullptr);
}

TEST_F(Graphics, EveryResourceBecomesAPictureOfItsSize) {
    struct {
        int number, width, height;
    } sizes[] = {{108, 8, 8}, {129, 172, 70}, {130, 176, 36}, {131, 118, 20}, {132, 24, 24}, {138, 8, 8}, {168, 800, 13}};
    for (const auto& size : sizes) {
        HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(size.number));
        Picture* picture = PictureFromBitmap(Game.BackBuffer, bitmap);
        DeleteObject(bitmap);
        ASSERT_NE(picture, nullptr) << size.number;
        EXPECT_EQ(picture->Width, size.width);
        EXPECT_EQ(picture->Height, size.height);
        FreePicture(picture);
    }
    EXPECT_EQ(PictureFromBitmap(Game.BackBuffer, LoadBitmapW(nullptr, MAKEINTRESOURCEW(999))), nullptr);
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(101));
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(DeleteObject(icon), FALSE);  // shared: it stays for the whole run
}

TEST_F(Graphics, FontRowsCarryTheirGradient) {
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(168));
    Picture* font = PictureFromBitmap(Game.BackBuffer, bitmap);
    // The bitmap goes before the pixels are read, so the picture must hold its own copy of them.
    DeleteObject(bitmap);
    // One colour per pixel row, with red in the low byte: 0x3B8AFF becomes 0xFC47. Row 0 is listed
    // as 0, so an inked pixel there fails the comparison below and the top row must be blank.
    const uint32_t rows[] = {0, 0x3B8AFF, 0x3694FF, 0x319DFF, 0x2CA7FF, 0x27B1FF, 0x22BBFF,
                             0x1EC4FF, 0x19CEFF, 0x14D8FF, 0x0FE2FF, 0x0AEBFF, 0x05F5FF};
    int inked = 0;
    for (int y = 0; y < 13; y++)
        for (int x = 0; x < 800; x++) {
            uint16_t v = font->Pixels[y * 800 + x];
            if (!v) continue;
            inked++;
            // An assertion that ends the test at the first wrong pixel, rather than one report for
            // each of up to 10400.
            ASSERT_EQ(v, ColourFromRGB(Game.BackBuffer, rows[y])) << x << "," << y;
            ASSERT_LT(x, 95 * 8) << "cells 95 to 99 stay empty";
        }
    // Cell k holds character 32 + k, so 1 is '!' and 94 is '~'.
    for (int k = 1; k < 95; k++) {  // every printable character but the space has ink
        bool ink = false;
        for (int y = 0; y < 13; y++)
            for (int x = 0; x < 8; x++) ink |= font->Pixels[y * 800 + 8 * k + x] != 0;
        EXPECT_TRUE(ink) << static_cast<char>(32 + k);
    }
    EXPECT_GT(inked, 0);
    FreePicture(font);
}

// An 8 by 8 tile: column c is colour c + 1, with one black pixel at (0, 0).
Picture* Tile() {
    auto* picture = static_cast<Picture*>(std::calloc(1, sizeof(Picture)));
    picture->Width = picture->Height = 8;
    picture->Pixels = static_cast<uint16_t*>(std::malloc(64 * 2));
    // The colours run from 1 to 8, so a pixel read back names the tile column it came from, and
    // black occurs only where the next line puts it.
    for (int i = 0; i < 64; i++) picture->Pixels[i] = static_cast<uint16_t>(i % 8 + 1);
    picture->Pixels[0] = 0;
    return picture;
}

// A whole 8 by 8 tile at row 10 with black as the key, unless a case says otherwise.
struct BlitCase {
    const char* name;
    int x, y = 10, w = 8, h = 8, sx = 0, sy = 0, key = 0;
    int result;
    // With columns at 0 the row must stay black, and the other two fields are not looked at.
    int firstColumn = 0, firstColour = 0, columns = 0;  // where the tile's row 1 lands, and how much of it
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BlitCase. Failures then show the name instead of raw bytes.
void PrintTo(const BlitCase& c, std::ostream* out) { *out << c.name; }

class Blits : public Graphics, public ::testing::WithParamInterface<BlitCase> {};

TEST_P(Blits, ClipsAndRefuses) {
    const auto& c = GetParam();
    Picture* tile = Tile();
    EXPECT_EQ(BlitKeyed(Game.BackBuffer, c.x, c.y, c.w, c.h, tile, c.sx, c.sy, c.key), c.result);
    // This comes to c.y + 1, so 10 gives 11. Row 1 is checked rather than row 0 because row 0
    // holds the tile's black pixel, which the count below could not tell from an untouched one.
    int row = std::max(c.y, 0) + 1 - std::max(-c.y, 0);
    int drawn = 0;
    // The whole row is counted, so pixels that spill or wrap past an edge are noticed. At x = -3
    // the tile's colours 4 to 8 land on columns 0 to 4, which makes 5.
    for (int x = 0; x < 176; x++)
        if (row >= 0 && row < 220 && At(x, row)) drawn++;
    EXPECT_EQ(drawn, c.columns);
    if (c.columns) {
        EXPECT_EQ(At(c.firstColumn, row), c.firstColour);
    }
    FreePicture(tile);
}

// The result says whether the request was valid, not whether anything was drawn. A tile wholly off
// the surface gives 1 with no columns, while a source rectangle that leaves the picture gives 0
// even at x = 300, where nothing would show anyway.
INSTANTIATE_TEST_SUITE_P(
    Table, Blits,
    ::testing::Values(
        BlitCase{.name = "Inside", .x = 10, .result = 1, .firstColumn = 10, .firstColour = 1, .columns = 8},
        BlitCase{.name = "ClippedAtTheLeft", .x = -3, .result = 1, .firstColumn = 0, .firstColour = 4, .columns = 5},
        BlitCase{.name = "ClippedAtTheRight", .x = 174, .result = 1, .firstColumn = 174, .firstColour = 1,
                 .columns = 2},
        BlitCase{.name = "JustPastTheRight", .x = 176, .result = 1},
        BlitCase{.name = "FurtherPastTheRight", .x = 177, .result = 1},
        BlitCase{.name = "JustPastTheLeft", .x = -8, .result = 1},
        BlitCase{.name = "SourceOnePastThePicture", .x = 10, .sx = 1, .result = 0},
        BlitCase{.name = "RefusedEvenOffTheSurface", .x = 300, .sx = 1, .result = 0},
        BlitCase{.name = "NoWidth", .x = 10, .w = 0, .result = 0},
        BlitCase{.name = "SourceLeftOfThePicture", .x = 10, .sx = -1, .result = 0},
        BlitCase{.name = "PartOfThePicture", .x = 10, .w = 4, .h = 4, .sx = 4, .result = 1, .firstColumn = 10,
                 .firstColour = 5, .columns = 4},
        BlitCase{.name = "TheKeyColourIsLeftOut", .x = 10, .key = 1, .result = 1, .firstColumn = 11,
                 .firstColour = 2, .columns = 7},
        BlitCase{.name = "NoKey", .x = 10, .key = 0xFFFF, .result = 1, .firstColumn = 10, .firstColour = 1,
                 .columns = 8},
        BlitCase{.name = "KeyMinusOne", .x = 10, .key = -1, .result = 1, .firstColumn = 10, .firstColour = 1,
                 .columns = 8}),
    CaseName<BlitCase>);

TEST_F(Graphics, KeyDecidesWhichBlackPixelsAreDrawn) {
    Picture* tile = Tile();
    // 0x5555 is not a tile colour, so an untouched pixel can be told from a black one that was
    // written.
    for (int i = 0; i < 176 * 220; i++) Game.BackBuffer.Buffer[i] = 0x5555;
    BlitKeyed(Game.BackBuffer, 0, 0, 8, 8, tile, 0, 0, 0);
    EXPECT_EQ(At(0, 0), 0x5555);  // black is the key: left alone
    BlitKeyed(Game.BackBuffer, 0, 0, 8, 8, tile, 0, 0, 0xFFFF);
    EXPECT_EQ(At(0, 0), 0);  // no key: black written
    // Colour 3 is tile column 2, which lands at 20 + 2 = 22.
    BlitKeyed(Game.BackBuffer, 20, 0, 8, 8, tile, 0, 0, 3);
    EXPECT_EQ(At(22, 0), 0x5555);  // the key colour itself is left out
    EXPECT_EQ(Blit(Game.BackBuffer, 0, 0, 8, 8, nullptr, 0, 0, 0), 0);
    Picture empty{};
    EXPECT_EQ(Blit(Game.BackBuffer, 0, 0, 8, 8, &empty, 0, 0, 0), 0);
    Surface noPixels;
    EXPECT_EQ(Blit(noPixels, 0, 0, 8, 8, tile, 0, 0, 0), 0);
    FreePicture(tile);
}

TEST_F(Graphics, MaskedBlitFollowsTheMask) {
    Picture* tile = Tile();
    Picture* mask = Tile();
    // Columns 0 and 1 are set. Column 2 would show colour 3 if the mask were ignored.
    for (int i = 0; i < 64; i++) mask->Pixels[i] = (i % 8) < 2 ? 1 : 0;
    EXPECT_EQ(BlitMasked(Game.BackBuffer, 0, 0, 8, 8, tile, mask, 0, 0), 1);
    EXPECT_EQ(At(0, 0), 0);  // mask set, the picture's black is written
    EXPECT_EQ(At(1, 0), 2);
    EXPECT_EQ(At(2, 0), 0);  // mask clear
    Picture* small = Tile();
    // The 4 by 4 area fits both pictures, yet a mask whose width differs from the picture's is
    // refused.
    small->Width = 4;
    EXPECT_EQ(BlitMasked(Game.BackBuffer, 0, 0, 4, 4, tile, small, 0, 0), 0);
    EXPECT_EQ(BlitMasked(Game.BackBuffer, 0, 0, 8, 8, tile, nullptr, 0, 0), 0);
    FreePicture(tile);
    FreePicture(mask);
    FreePicture(small);
}

TEST_F(Graphics, PrintTextPlacesCells) {
    // A font where the cell of character k is filled with the value k + 1.
    auto* font = static_cast<Picture*>(std::calloc(1, sizeof(Picture)));
    font->Width = 800;
    font->Height = 13;
    font->Pixels = static_cast<uint16_t*>(std::malloc(800 * 13 * 2));
    // 'A' is 65, so its cell is 65 - 32 = 33 and its value 34. No cell has the value 0, so 0
    // always means nothing was drawn.
    for (int i = 0; i < 800 * 13; i++) font->Pixels[i] = static_cast<uint16_t>((i % 800) / 8 + 1);
    // Columns 17 and 18 with 'A' at 10 are the last column of the cell and the first beyond it. At
    // x = -4 the 'C' is cut to columns 0 to 3 and 'D' starts at 4. Byte 0xC8 would be cell 168,
    // past the 100 in the font: it draws nothing but still takes its 8 pixels, so 'Z' lands at 8.
    struct {
        int x, y;
        std::string text;
        int column, row;
        uint16_t want;
    } cases[] = {
        {.x = 10, .y = 50, .text = "A", .column = 10, .row = 50, .want = 34},
        {.x = 10, .y = 50, .text = "A", .column = 17, .row = 62, .want = 34},
        {.x = 10, .y = 50, .text = "A", .column = 18, .row = 50, .want = 0},
        // the 23rd cell would start at 176
        {.x = 0, .y = 0, .text = std::string(23, 'B'), .column = 175, .row = 0, .want = 35},
        {.x = -4, .y = 0, .text = "CD", .column = 0, .row = 0, .want = 36},
        {.x = -4, .y = 0, .text = "CD", .column = 4, .row = 0, .want = 37},
        {.x = 0, .y = 0, .text = "\xC8Z", .column = 0, .row = 0, .want = 0},
        {.x = 0, .y = 0, .text = "\xC8Z", .column = 8, .row = 0, .want = 59},
        {.x = 0, .y = 0, .text = "\x7F", .column = 0, .row = 0, .want = 96},
        {.x = 0, .y = 0, .text = "", .column = 0, .row = 0, .want = 0},
    };
    for (const auto& c : cases) {
        ClearFrame();
        // The cases share one buffer, and those that want 0 would otherwise see the text of the
        // case before.
        for (int i = 0; i < 176 * 220; i++) Game.BackBuffer.Buffer[i] = 0;
        PrintText(font, c.x, c.y, 8, 13, c.text.c_str());
        EXPECT_EQ(At(c.column, c.row), c.want) << c.text << " at " << c.column;
    }
    FreePicture(font);
}
}  // namespace
