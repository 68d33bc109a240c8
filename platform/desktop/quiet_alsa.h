// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// ALSA's library writes its own lines to stderr when it finds no sound card
// ("ALSA lib confmisc.c: cannot find card '0'"), though the game then plays
// into its silent output without complaint. SDL loads that library by name
// at run time, so its error handler is set the same way, before SDL opens it.
#pragma once

void QuietAlsa();
