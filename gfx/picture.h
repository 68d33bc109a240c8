// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures: 16-bit pixels in the display's format, rows from the top, made
// once from a bitmap.
#pragma once
#include <cstdint>

#include "core/records.h"
#include "platform/api/wintypes.h"

// 0x00BBGGRR to the surface's 16-bit pixel value.
uint16_t ColourFromRGB(const Surface& surface, uint32_t colour);
Picture* PictureFromBitmap(const Surface& format, HBITMAP bitmap);
void FreePicture(Picture* picture);
