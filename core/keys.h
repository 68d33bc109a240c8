// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keypad, polled: a key is down while bit 15 of its asynchronous state is set.
#pragma once
#include "platform/api/winuser.h"

inline bool KeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }
