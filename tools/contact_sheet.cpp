// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws every picture of the program, by resource number, on one PNG at 4x,
// for reviewing the artwork at a glance.
//
//   contact_sheet OUTPUT.png
#include <cstdio>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/geometry.h"
#include "gfx/picture.h"
#include "host/png.h"
#include "platform/api/resources.h"
#include "platform/api/wingdi.h"
#include "platform/api/winuser.h"
#include "platform/headless/headless.h"

namespace {
constexpr int kScale = 4;
constexpr int kWidth = 1024;
// (1024 - 16) / 4 is 252 picture pixels, or 1008 on the sheet, which leaves a margin of 8 on
// either side.
constexpr int kWidestStrip = (kWidth - 16) / kScale;  // a wider picture is shown in strips

struct Sheet {
    int width, height;
    std::vector<uint16_t> pixels;
    // Drops what falls outside the sheet, so Draw and Label needn't check their bounds.
    void Put(int x, int y, uint16_t v) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = v;
    }
    void Draw(const Picture& picture, int x, int y) {
        for (int py = 0; py < picture.Height; py++)
            for (int px = 0; px < picture.Width; px++) {
                // With strips of 252, column 300 of a picture falls in strip 1 at column 48.
                int strip = px / kWidestStrip, sx = px % kWidestStrip;
                // Strips stand one below another, 4 sheet pixels apart. The cell height worked out
                // in main counts on the same step.
                int top = y + strip * (picture.Height * kScale + 4);
                uint16_t v = picture.Pixels[py * picture.Width + px];
                // d runs over the 16 sheet pixels of one picture pixel: 6 is column 2, row 1.
                for (int d = 0; d < kScale * kScale; d++)
                    Put(x + sx * kScale + d % kScale, top + py * kScale + d / kScale, v);
            }
    }
    // The font picture is a single row of character cells that begins with the space, code 32, so
    // the text must hold no lower codes. Zero pixels are left out, and the sheet shows through.
    void Label(const Picture& font, int x, int y, const std::string& text) {
        for (size_t i = 0; i < text.size(); i++)
            for (int py = 0; py < kFontCellHeight; py++)
                for (int px = 0; px < kFontCellWidth; px++) {
                    uint16_t v = font.Pixels[py * font.Width + (text[i] - 32) * kFontCellWidth + px];
                    if (v) Put(x + static_cast<int>(i) * kFontCellWidth + px, y + py, v);
                }
    }
};

// The bitmap is deleted once the picture is made; the picture is the caller's, to let go with
// FreePicture.
Picture* Load(int number, bool icon) {
    HBITMAP bitmap = icon ? LoadIconW(nullptr, MAKEINTRESOURCEW(number)) : LoadBitmapW(nullptr, MAKEINTRESOURCEW(number));
    Picture* picture = PictureFromBitmap(Game.BackBuffer, bitmap);
    DeleteObject(bitmap);
    return picture;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: contact_sheet OUTPUT.png\n");
        return 2;
    }
    UseHeadlessBackend(HeadlessConfig{});
    Picture* font = Load(kFontPictureNumber, false);
    // Lay the pictures out in rows, each cell as wide as its picture at 4x.
    struct Placed {
        Picture* picture;
        std::string label;
        int x, y;
    };
    // The sheet's height is known only when the last picture has its place, so all are loaded and
    // placed first, then drawn and freed.
    std::vector<Placed> placed;
    int x = 8, y = 8, rowHeight = 0;
    for (int i = 0; i < kEmbeddedResourceCount; i++) {
        const EmbeddedResource& resource = kEmbeddedResources[i];
        Picture* picture = Load(resource.number, resource.icon);
        if (!picture || !picture->Pixels) {
            std::fprintf(stderr, "contact_sheet: resource %d gives no picture\n", resource.number);
            return 1;
        }
        // Rounded up: a picture 300 wide takes (300 + 251) / 252 = 2 strips.
        int strips = (picture->Width + kWidestStrip - 1) / kWidestStrip;
        // At least 40, to leave a narrow picture's label some room.
        int w = std::max(std::min(picture->Width, kWidestStrip) * kScale, 40);
        int h = strips * (picture->Height * kScale + 4) + 14;
        // A full strip, 8 + 1008 = 1016, just fits, so a widest picture gets a row of its own.
        if (x + w > kWidth - 8) {
            x = 8;
            y += rowHeight + 12;
            rowHeight = 0;
        }
        placed.push_back({picture, (resource.icon ? "i" : "") + std::to_string(resource.number), x, y});
        x += w + 12;
        rowHeight = std::max(rowHeight, h);
    }
    // y is still the top of the last row, whose height is added here.
    Sheet sheet{kWidth, y + rowHeight + 8, {}};
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0x2104);  // dark grey, so black shows
    for (const auto& p : placed) {
        sheet.Draw(*p.picture, p.x, p.y + 16);
        sheet.Label(*font, p.x, p.y, p.label);
        FreePicture(p.picture);
    }
    FreePicture(font);
    return WritePng(argv[1], sheet.pixels, sheet.width, sheet.height) ? 0 : 1;
}
