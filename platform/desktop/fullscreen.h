// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Full screen on or off for the window. A window manager makes a window full
// screen when asked; on an X display without one, the window covers the
// display itself, without a border, and goes back to where it was.
#pragma once

struct SDL_Window;

void SwitchFullScreen(SDL_Window* window);
// Whether the window is full screen, either way.
bool CoversTheScreen(SDL_Window* window);
