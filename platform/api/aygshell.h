// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The phone shell.
#pragma once
#include "platform/api/wintypes.h"

constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
constexpr DWORD SHFS_HIDESTARTICON = 0x0020;

BOOL SHFullScreen(HWND window, DWORD state);

// Reads an image file (here: a BMP) into a bitmap; null when it cannot be
// read, is no plain file, or holds a picture wider or taller than 1024 pixels.
HBITMAP SHLoadImageFile(LPCWSTR path);
