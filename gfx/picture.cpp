// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gfx/picture.h"

#include <cstdlib>

#include "platform/api/gx.h"
#include "platform/api/wingdi.h"

// Keeps the top bits of each channel and drops the rest. Pure red, 0x0000FF, becomes 0xF800 with
// 5-6-5 and 0x7C00 with 5-5-5. A surface of another depth, or with neither format flag, gives 0,
// which is also the value of black.
uint16_t ColourFromRGB(const Surface& surface, uint32_t colour) {
    if (surface.BitsPerPixel != 16) return 0;
    uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    if (surface.FormatFlags & kfDirect565) return static_cast<uint16_t>((r & 0xF8) << 8 | (g & 0xF8) << 3 | b >> 3);
    if (surface.FormatFlags & kfDirect555) return static_cast<uint16_t>((r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3);
    return 0;
}

Picture* PictureFromBitmap(const Surface& format, HBITMAP bitmap) {
    if (!bitmap) return nullptr;
    auto* picture = static_cast<Picture*>(std::calloc(1, sizeof(Picture)));
    if (!picture) return nullptr;

    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    int32_t w = info.bmWidth, h = info.bmHeight;

    // Rows of a DIB are padded to four bytes. With the width rounded up to a multiple of four,
    // three bytes per pixel come out even: a width of 5 becomes 8, and a row is exactly 24 bytes.
    int32_t w4 = (w + 3) & ~3;
    BITMAPINFO header{};
    header.bmiHeader.biSize = 40;
    header.bmiHeader.biWidth = w4;
    header.bmiHeader.biHeight = h;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 24;
    header.bmiHeader.biCompression = BI_RGB;
    header.bmiHeader.biSizeImage = static_cast<DWORD>(h * w4 * 3);
    header.bmiHeader.biXPelsPerMeter = 3780;
    header.bmiHeader.biYPelsPerMeter = 3780;
    header.bmiHeader.biClrUsed = 0;
    header.bmiHeader.biClrImportant = 0;
    header.bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);

    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, bitmap);
    HGDIOBJ oldTo = SelectObject(to, section);
    BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so both are taken out
    // before the contexts go.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);

    picture->Width = w;
    picture->Height = h;

    // When this test or the allocation fails, Pixels stays null from calloc, but the picture is
    // still returned with its size set.
    if (bits && w >= 1 && h >= 1 && format.BitsPerPixel == 16) {
        picture->Pixels = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * static_cast<size_t>(w) * h));
        if (picture->Pixels) {
            const auto* rows = static_cast<const unsigned char*>(bits);
            size_t stride = static_cast<size_t>(w4) * 3;
            for (int32_t y = 0; y < h; y++) {
                // The positive biHeight makes the section bottom-up: its first row in memory is
                // the picture's last.
                const unsigned char* row = rows + static_cast<size_t>(h - 1 - y) * stride;
                for (int32_t x = 0; x < w; x++) {
                    uint32_t blue = row[3 * x], green = row[3 * x + 1], red = row[3 * x + 2];
                    picture->Pixels[y * w + x] = ColourFromRGB(format, red | green << 8 | blue << 16);
                }
            }
        }
    }
    // Only the working copy is deleted; the bitmap passed in stays the caller's to delete.
    DeleteObject(section);
    return picture;
}

void FreePicture(Picture* picture) {
    if (!picture) return;
    std::free(picture->Pixels);
    std::free(picture);
}
