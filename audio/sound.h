// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's sounds: the sound table, start-up, effects and songs.
#pragma once
#include "platform/api/fmod.h"

// Sets the sound library up and loads every sound; ends the process with
// exit code 1 when the library is too old or will not start.
void InitSound();
void PlaySample(FSOUND_SAMPLE* sample);
void PlayMusic(FMUSIC_MODULE* song);
void StopMusic(FMUSIC_MODULE* song);
// The library's text for one of its error codes.
const char* SoundErrorText(int error);
// Frees the songs and closes the library, at shut-down.
void ReleaseSound();
