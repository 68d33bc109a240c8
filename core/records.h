// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plain records the game state holds: a 16-bit pixel surface laid out
// exactly like the display's frame buffer, and a picture made from a bitmap.
#pragma once
#include <cstdint>

struct Surface {
    uint16_t* Origin = nullptr;  // pixel (0, 0)
    uint16_t* Buffer = nullptr;  // owned memory, or null
    uint32_t Width = 0;
    uint32_t Height = 0;
    int32_t XPitchBytes = 0;
    int32_t YPitchBytes = 0;
    int32_t BitsPerPixel = 0;
    uint32_t FormatFlags = 0;
    int32_t XStep = 0;
    int32_t YStep = 0;
    int32_t MinOffset = 0;
    int32_t MaxOffset = 0;

    Surface();
    explicit Surface(uint16_t* outsidePixels);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// 16-bit pixels in the display's format, rows from the top.
struct Picture {
    uint16_t* Pixels = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
};
