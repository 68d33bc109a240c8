// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows, messages and keys.
#pragma once
#include "platform/api/wintypes.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// RegisterClassW stores the whole struct under lpszClassName, and CreateWindowExW takes just
// lpfnWndProc and hIcon from it.
struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    void* hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// DestroyWindow passes this straight to the window procedure; it does not go through the queue.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_KILLFOCUS = 0x0008;
// DefWindowProcW answers this by destroying the window, so a procedure that wants to stay open
// must handle it itself.
constexpr UINT WM_CLOSE = 0x0010;
// Makes GetMessageW return FALSE, which ends the message loop; wParam carries the exit code.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
// The stylus, and on a desktop the mouse: coordinates on the phone's screen.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr int WHEEL_DELTA = 120;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr int SW_SHOW = 5;
constexpr int WHITE_BRUSH = 0;

// The phone's keys.
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_LWIN = 0x5B;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
// 0x74, which would be F5, is left out: on a desktop that key sends CommandTestPlay.
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_POWER = 0x81;

BOOL RegisterClassW(const WNDCLASSW* windowClass);
// Returns null unless the class was registered before. The position and size are ignored;
// MoveWindow is what passes a size to the back end.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL ShowWindow(HWND window, int showCommand);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL DestroyWindow(HWND window);
BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax);
// Does nothing here but return FALSE, so no WM_CHAR arises from it.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HGDIOBJ GetStockObject(int object);
HWND FindWindowW(LPCWSTR className, LPCWSTR title);
BOOL SetForegroundWindow(HWND window);
SHORT GetAsyncKeyState(int virtualKey);

// Each half is masked to 16 bits, or a negative low value would fill the high half with ones.
// MAKELPARAM(-5, 10) gives 0x000AFFFB, from which GET_X_LPARAM reads -5 and GET_Y_LPARAM 10.
inline LPARAM MAKELPARAM(int low, int high) {
    return static_cast<LPARAM>((static_cast<uint32_t>(high & 0xFFFF) << 16) | static_cast<uint32_t>(low & 0xFFFF));
}
inline int GET_X_LPARAM(LPARAM value) { return static_cast<int16_t>(value & 0xFFFF); }
inline int GET_Y_LPARAM(LPARAM value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }
// The cast to int16_t brings the sign back: a high word of 0xFF88 is -120, one notch the other
// way.
inline int GET_WHEEL_DELTA_WPARAM(WPARAM value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

// A resource named by number, as the phone's headers spell it.
inline LPCWSTR MAKEINTRESOURCEW(int number) { return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(number)); }
