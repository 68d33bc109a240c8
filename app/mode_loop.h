// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game thread's scheduler: one pass per frame, dispatching on GameMode.
#pragma once
#include "platform/api/wintypes.h"

DWORD ModeLoop(void* unused);
// One pass of the loop, sleep included.
void ModeLoopPass();
