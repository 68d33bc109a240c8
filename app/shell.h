// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The process frame: entry point, main window, start-up and shut-down.
#pragma once
#include "platform/api/winuser.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);
bool InitInstance(HINSTANCE instance, int showCommand);
void RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className);
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void InitGame(HWND window);
void ShutDown();
