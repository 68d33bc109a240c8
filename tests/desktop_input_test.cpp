// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's input: keyboard keys, typed '*' and '#', and a controller's
// buttons and stick, as the phone keys going down and up.
#include "platform/desktop/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/api/winuser.h"
#include "platform/services/key_script.h"

namespace {
// The physical key and the character it carries are given separately because they can differ: the
// AltGr+3 case pairs the scancode of 3 with the keycode of a double quote.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}
SDL_Event Down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return Key(SDL_KEYDOWN, scancode, sym, mod); }
// Takes no modifiers, so a key pressed with Shift comes up here without it. The Shift+8 case still
// expects "-Star", which means the release has to be matched to what the press became, not worked
// out again from the event.
SDL_Event Up(SDL_Scancode scancode, SDL_Keycode sym) { return Key(SDL_KEYUP, scancode, sym); }
SDL_Event Text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds, which leaves room for the terminator.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}
SDL_Event Button(Uint32 type, SDL_GameControllerButton button, int controller = 0) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = controller;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}
// Takes no controller number, unlike Button. The unplugging case still expects Removed(0) to
// release the direction this stick held.
SDL_Event Stick(SDL_GameControllerAxis axis, int position) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = static_cast<Sint16>(position);
    return event;
}
SDL_Event Removed(int controller) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = controller;
    return event;
}
// The end of a batch of events, as the window's loop has it.
SDL_Event Batch() { return SDL_Event{}; }

struct InputCase {
    const char* name;
    std::vector<SDL_Event> events;
    const char* changes;  // "+Star" for a key going down, "-Star" for it going up, "!full" for full screen
};

// Plays the events through a DesktopInput of its own, so no key held in one case carries over to
// the next, and joins what the two callbacks report with single spaces. For example, button A down
// and up gives "+Action" and then "+Action -Action".
std::string PhoneKeysFrom(const std::vector<SDL_Event>& events) {
    std::string log;
    DesktopInput input(
        KeyMap(), [&](int key, bool down) { log += std::string(log.empty() ? "" : " ") + (down ? "+" : "-") + KeyName(key); },
        [&](int key) { log += std::string(log.empty() ? "" : " ") + (key == kFullScreenKey ? "!full" : "!shot"); });
    for (const SDL_Event& event : events) {
        // Type 0 is the mark that Batch() leaves, not an event to handle. It calls Settle, which
        // is when a shifted key still waiting for its text has to count as itself: Shift+8 without
        // text gives "+8".
        if (event.type == 0) input.Settle();
        else input.Handle(event);
    }
    // There is no Settle after the last event, so a case that depends on one must list Batch()
    // itself.
    return log;
}

TEST(DesktopInput, EventsAsPhoneKeys) {
    // The expected strings fix some rules that are easy to break. With two keys on one phone key,
    // each press is reported but only the last release, hence "+Action +Action -Action"; the stick
    // and the d-pad share a direction in the same way. The stick at -3000 does nothing, at -20000
    // it presses Left, and at -25000 it adds no second press. Swinging from 20000 to -20000
    // releases Right before Left goes down. Unplugging the controller releases Back and Down but
    // not Right, which the keyboard holds.
    const InputCase cases[] = {
        {"a digit", {Down(SDL_SCANCODE_8, SDLK_8), Text("8"), Up(SDL_SCANCODE_8, SDLK_8)}, "+8 -8"},
        {"Shift+8 typing *",
         {Down(SDL_SCANCODE_8, SDLK_8, KMOD_LSHIFT), Text("*"), Batch(), Up(SDL_SCANCODE_8, SDLK_8)}, "+Star -Star"},
        {"Shift+3 typing #", {Down(SDL_SCANCODE_3, SDLK_3, KMOD_RSHIFT), Text("#"), Up(SDL_SCANCODE_3, SDLK_3)},
         "+Hash -Hash"},
        {"AltGr+3 typing #", {Down(SDL_SCANCODE_3, SDLK_QUOTEDBL, KMOD_RALT), Text("#"), Up(SDL_SCANCODE_3, SDLK_QUOTEDBL)},
         "+Hash -Hash"},
        {"Shift+5 typing % stays 5", {Down(SDL_SCANCODE_5, SDLK_5, KMOD_LSHIFT), Text("%"), Up(SDL_SCANCODE_5, SDLK_5)},
         "+5 -5"},
        {"a shifted key with no text counts as itself", {Down(SDL_SCANCODE_8, SDLK_8, KMOD_LSHIFT), Batch()}, "+8"},
        {"a key of its own typing * (once)",
         {Down(SDL_SCANCODE_BACKSLASH, SDLK_ASTERISK), Text("*"), Up(SDL_SCANCODE_BACKSLASH, SDLK_ASTERISK)},
         "+Star -Star"},
        {"Shift with an arrow", {Down(SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT), Up(SDL_SCANCODE_UP, SDLK_UP)}, "+Up -Up"},
        {"two keys for one phone key",
         {Down(SDL_SCANCODE_RETURN, SDLK_RETURN), Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER),
          Up(SDL_SCANCODE_RETURN, SDLK_RETURN), Up(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)},
         "+Action +Action -Action"},
        {"auto-repeat goes down again",
         {Down(SDL_SCANCODE_LEFT, SDLK_LEFT), Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, true)},
         "+Left +Left"},
        {"a key of no phone key", {Down(SDL_SCANCODE_A, SDLK_a), Text("a"), Up(SDL_SCANCODE_A, SDLK_a)}, ""},
        {"full screen once, not on repeat",
         {Down(SDL_SCANCODE_F11, SDLK_F11), Key(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, true),
          Up(SDL_SCANCODE_F11, SDLK_F11), Down(SDL_SCANCODE_F12, SDLK_F12)},
         "!full !shot"},
        {"controller buttons",
         {Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)},
         "+Action -Action"},
        {"the stick past its dead zone, then back",
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, -3000), Stick(SDL_CONTROLLER_AXIS_LEFTX, -20000),
          Stick(SDL_CONTROLLER_AXIS_LEFTX, -25000), Stick(SDL_CONTROLLER_AXIS_LEFTX, 2000)},
         "+Left -Left"},
        {"the stick from one side to the other",
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), Stick(SDL_CONTROLLER_AXIS_LEFTX, -20000)}, "+Right -Right +Left"},
        {"the stick's two axes", {Stick(SDL_CONTROLLER_AXIS_LEFTY, -20000), Stick(SDL_CONTROLLER_AXIS_LEFTY, 20000)},
         "+Up -Up +Down"},
        {"the right stick does nothing", {Stick(SDL_CONTROLLER_AXIS_RIGHTX, -32000)}, ""},
        {"stick and d-pad together",
         {Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT), Stick(SDL_CONTROLLER_AXIS_LEFTX, -20000),
          Stick(SDL_CONTROLLER_AXIS_LEFTX, 0), Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
         "+Left +Left -Left"},
        {"a controller unplugged lets go",
         {Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000),
          Down(SDL_SCANCODE_RIGHT, SDLK_RIGHT), Removed(0)},
         "+Back +Down +Right -Back -Down"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every failing case, each
    // with its name.
    for (const InputCase& c : cases) EXPECT_EQ(PhoneKeysFrom(c.events), c.changes) << c.name;
}
}  // namespace
