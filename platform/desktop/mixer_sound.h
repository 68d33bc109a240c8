// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real output: SDL2_mixer for clips, channels and mixing, libxmp for XM
// songs, fed to the mixer through its music hook.
#pragma once
#include "platform/api/sound_module.h"

SoundModule& MixerSound();
// The player's volume over songs and clips alike, 0 (silent) to 100 (as mixed); any thread.
void SetMasterVolume(int percent);
