// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Game API: direct access to the display's frame buffer.
#pragma once
#include "platform/api/wintypes.h"

struct GXDisplayProperties {
    DWORD cxWidth;
    DWORD cyHeight;
    LONG cbxPitch;
    LONG cbyPitch;
    LONG cBPP;
    DWORD ffFormat;
};

constexpr DWORD GX_FULLSCREEN = 0x01;
constexpr DWORD kfDirect555 = 0x40;
constexpr DWORD kfDirect565 = 0x80;

int GXOpenDisplay(HWND window, DWORD flags);
int GXOpenInput();
GXDisplayProperties GXGetDisplayProperties();
void* GXBeginDraw();
int GXEndDraw();
int GXCloseDisplay();
int GXCloseInput();
