// Pictures: 16-bit pixels in the display's format, rows from the top, made
// once from a bitmap.
#pragma once
#include <cstdint>

#include "Surface.h"
#include "platform/wintypes.h"

struct Picture {
    uint16_t* Pixels = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
};

// 0x00BBGGRR to the surface's 16-bit pixel value.
uint16_t ColourFromRGB(const Surface& surface, uint32_t colour);
Picture* PictureFromBitmap(const Surface& format, HBITMAP bitmap);
void FreePicture(Picture* picture);
