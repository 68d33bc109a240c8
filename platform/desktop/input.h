// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's input as the phone's keys: keyboard keys through the key map,
// '*' and '#' as typed on any layout, and a game controller's buttons and
// left stick. A phone key is down while anything holding it is held.
#pragma once
#include <functional>
#include <map>

#include "platform/desktop/key_map.h"

union SDL_Event;

class DesktopInput {
public:
    // changed: a phone key went down (again, for a key's auto-repeat) or up.
    // windowKey: a window's own key (kFullScreenKey, kScreenshotKey) was pressed.
    DesktopInput(KeyMap map, std::function<void(int phoneKey, bool down)> changed,
                 std::function<void(int windowKey)> windowKey);
    // Takes SDL's key, text and controller events; false for any other event.
    bool Handle(const SDL_Event& event);
    // After a batch of events: a key still waiting for the text it types stands for itself.
    void Settle();

private:
    struct Waiting {
        int scancode = -1;  // none
        int key = kNoPhoneKey;
        bool repeat = false;
    };

    void KeyDown(const SDL_Event& event);
    void Typed(const char* text);
    void Press(int source, int key, bool repeat);
    void Release(int source);
    void ReleaseController(int controller);
    void MoveStick(int controller, int axis, int position);

    KeyMap map_;
    std::function<void(int, bool)> changed_;
    std::function<void(int)> windowKey_;
    std::map<int, int> held_;  // what holds a phone key (a key, button or stick) -> that phone key
    Waiting waiting_;
};
