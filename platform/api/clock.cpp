// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Time as the back end keeps it, whichever way its threads run.
#include "platform/api/current_backend.h"
#include "platform/api/winbase.h"

void Sleep(DWORD milliseconds) { CurrentBackend().Sleep(milliseconds); }
DWORD GetTickCount() { return CurrentBackend().Tick(); }
