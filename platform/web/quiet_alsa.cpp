// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The desktop's sound quiets ALSA before SDL opens it; in the browser SDL
// plays through Web Audio, and there is no ALSA (nor a dlopen) to quiet.
#include "platform/desktop/quiet_alsa.h"

void QuietAlsa() {}
