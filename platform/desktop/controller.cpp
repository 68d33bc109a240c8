// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/controller.h"

#include <SDL.h>

#include "platform/api/winuser.h"

namespace {
// Maps SDL's buttons through a table, and the left stick through a threshold, to the phone's key
// codes. The lookups keep no state, so a caller has to remember which key the stick last stood for
// in order to release it.
struct ButtonKey {
    SDL_GameControllerButton button;
    int phoneKey;
};

// As ControllerHelp says.
const ButtonKey kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, VK_RETURN},       {SDL_CONTROLLER_BUTTON_B, VK_ESCAPE},
    {SDL_CONTROLLER_BUTTON_X, VK_F1},           {SDL_CONTROLLER_BUTTON_Y, VK_F2},
    {SDL_CONTROLLER_BUTTON_START, VK_F8},       {SDL_CONTROLLER_BUTTON_BACK, VK_F9},
};
// How far the stick must lean (of 32767) before it counts: a stick at rest
// never sits exactly at the middle.
constexpr int kStickDeadZone = 8000;
}  // namespace

void StartControllers() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

// SDL sends a controller's button and axis events only once it is opened.
void OpenController(int device) { SDL_GameControllerOpen(device); }

int ControllerKey(int button) {
    for (const ButtonKey& entry : kButtons)
        if (entry.button == button) return entry.phoneKey;
    return kNoPhoneKey;
}

int StickKey(int axis, int position) {
    bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && axis != SDL_CONTROLLER_AXIS_LEFTY) return kNoPhoneKey;
    // SDL's vertical axis grows downwards, so a negative position is up. The limits are exclusive:
    // 8000 is still at rest, 8001 is right or down.
    if (position < -kStickDeadZone) return across ? VK_LEFT : VK_UP;
    if (position > kStickDeadZone) return across ? VK_RIGHT : VK_DOWN;
    return kNoPhoneKey;
}

// Written by hand, so a change to kButtons needs the same change here.
KeyHelp ControllerHelp() { return {"(game controller)", "d-pad or left stick; A Action, B Back, X/Y Soft 1/2, Start *, Back #"}; }
