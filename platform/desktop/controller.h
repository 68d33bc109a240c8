// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game controller in the window: its buttons, and its left stick as the
// arrows, stand for the phone's keys.
#pragma once
#include "platform/desktop/key_map.h"

// Starts SDL's controller support; without it only the controller is lost.
void StartControllers();
// A controller was plugged in (SDL's device index).
void OpenController(int device);
// The phone key for an SDL controller button, or kNoPhoneKey.
int ControllerKey(int button);
// The phone key the left stick's axis stands for at this position, or
// kNoPhoneKey inside its dead zone or for another axis.
int StickKey(int axis, int position);
// The controller's line of the key help.
KeyHelp ControllerHelp();
