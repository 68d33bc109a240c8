// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/mode_loop.h"
#include "app/shell.h"
#include "core/game_state.h"
#include "editor/desk_events.h"
#include "platform/api/winbase.h"

namespace {
// The class name and title are used both to create the window and to look for a running copy, so
// the two uses must keep sharing these constants.
constexpr LPCWSTR kClassName = u"Ruffwick.MainWindow";
constexpr LPCWSTR kTitle = u"Moxtrel Mobile";
constexpr int kIconResource = 101;

// Turns a quit request stored by the game thread into a real shut-down on the window's thread.
// ShutDown waits for the game thread to end, so the game thread may only set the flag and must not
// call ShutDown itself.
void QuitCheck(HWND window) {
    if (Game.QuitRequested == 1) {
        ShutDown();
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}
}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    if (!InitInstance(instance, showCommand)) return 0;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        // This is what produces WM_CHAR from key presses; without it no typed text would reach
        // MainWindowProc.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// Returns false when another copy is running or no window could be made, and WinMain then ends
// with 0 without entering its message loop.
bool InitInstance(HINSTANCE instance, int) {
    Game.AppInstance = instance;
    HWND running = FindWindowW(kClassName, kTitle);
    if (running) {
        // On Windows CE, setting the handle's lowest bit also brings forward the windows that the
        // found window owns.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(running) | 1));
        return false;
    }
    RegisterMainWindowClass(Game.AppInstance, kClassName);
    // Created with no size; InitGame later moves it to the size of the screen surface.
    HWND window = CreateWindowExW(0, kClassName, kTitle, WS_CLIPCHILDREN, 0, 0, 0, 0, nullptr, nullptr,
                                  Game.AppInstance, nullptr);
    if (!window) return false;
    ShowWindow(window, SW_SHOW);
    // Must finish before the thread is created, because the first pass may already draw and play
    // sounds.
    InitGame(window);
    Game.GameThreadHandle = CreateThread(nullptr, 0, ModeLoop, nullptr, 0, nullptr);
    SetThreadPriority(Game.GameThreadHandle, 0);
    return true;
}

void RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(Game.AppInstance, MAKEINTRESOURCEW(kIconResource));
    windowClass.hCursor = nullptr;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            QuitCheck(window);
            return 0;
        case WM_KILLFOCUS:
            // Losing the focus ends the game rather than pausing it. The posted WM_CLOSE goes to
            // the default handler, which destroys the window; WM_DESTROY then posts the quit
            // message that ends WinMain's loop.
            ShutDown();
            PostMessageW(window, WM_CLOSE, 0, 0);
            QuitCheck(window);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_F10) {
                ShutDown();
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
            QuitCheck(window);
            return 0;
        // What a desktop gives beyond the phone's keys, for the editor.
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MOUSEWHEEL:
        case WM_COMMAND:
        case WM_CHAR:
            // Events are only queued here, on the window's thread; the game thread collects them
            // in its own passes.
            QueueDeskEvent(message, wParam, lParam);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
