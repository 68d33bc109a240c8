// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Basic types and constants of the phone's system interface, as the game sees them.
#pragma once
#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = unsigned int;
using SHORT = int16_t;
using WCHAR = char16_t;
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

// Threads and folder listings share the system's handle type.
struct KernelObject {
    virtual ~KernelObject() = default;
};
struct WindowRecord;
struct ModuleRecord;
struct GdiObject;
struct DeviceContext;
using HWND = WindowRecord*;
using HANDLE = KernelObject*;
using HINSTANCE = ModuleRecord*;
using HICON = GdiObject*;
using HBRUSH = GdiObject*;
using HBITMAP = GdiObject*;
using HGDIOBJ = GdiObject*;
using HMENU = void*;
using HDC = DeviceContext*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

constexpr DWORD INFINITE = 0xFFFFFFFFu;
