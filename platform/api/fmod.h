// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound library's interface: samples played on free channels and XM songs.
#pragma once

struct FSOUND_SAMPLE;
struct FMUSIC_MODULE;

constexpr int FSOUND_FREE = -1;
constexpr unsigned FSOUND_INIT_GLOBALFOCUS = 0x02;

signed char FSOUND_SetBufferSize(int milliseconds);
float FSOUND_GetVersion();
signed char FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned int flags);
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* nameOrData, unsigned int mode, int offset, int length);
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample);
int FSOUND_GetError();
void FSOUND_Close();
FMUSIC_MODULE* FMUSIC_LoadSong(const char* name);
signed char FMUSIC_PlaySong(FMUSIC_MODULE* module);
signed char FMUSIC_StopSong(FMUSIC_MODULE* module);
signed char FMUSIC_FreeSong(FMUSIC_MODULE* module);
