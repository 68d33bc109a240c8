// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the desktop gives the game beyond the phone's keys, as window
// messages: the mouse as the phone's stylus (its buttons, moves and wheel at
// points of the 176 x 220 screen), the editor's commands on keys no phone key
// uses (Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, Ctrl+C, Ctrl+V, F5, Ctrl+K), and the
// letters, digits, spaces and '-' typed.
#pragma once
#include <functional>

#include "platform/api/wintypes.h"

union SDL_Event;

class DeskMessages {
public:
    // post: sends a message to the game's window; importClipboard: the system's
    // clipboard text is to be handed to the game before a paste; toDisplay: the
    // display's pixel under a point of the window.
    DeskMessages(std::function<void(UINT, WPARAM, LPARAM)> post, std::function<void()> importClipboard,
                 std::function<void(int, int, int&, int&)> toDisplay);
    // True when the event was the mouse or a command and needs nothing else; a
    // typed key is still a phone key too.
    bool Handle(const SDL_Event& event);

private:
    void Key(const SDL_Event& event);
    void Button(const SDL_Event& event, bool down);

    std::function<void(UINT, WPARAM, LPARAM)> post_;
    std::function<void()> importClipboard_;
    std::function<void(int, int, int&, int&)> toDisplay_;
    LPARAM lastPoint_ = 0;
    WPARAM buttons_ = 0;
};
