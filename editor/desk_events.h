// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a desktop sends the editor beyond the phone's keys: the stylus (the
// mouse), host commands and typed characters, handed from the window
// procedure on the main thread to the screen that takes them on the game's.
#pragma once
#include <vector>

#include "platform/api/wintypes.h"

struct DeskEvent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Main thread: the window procedure got one.
void QueueDeskEvent(UINT message, WPARAM wParam, LPARAM lParam);
// Game thread: everything queued so far, oldest first; the queue is left empty.
std::vector<DeskEvent> TakeDeskEvents();
