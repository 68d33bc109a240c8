// The game's sounds: the sound table, start-up, effects and songs.
#pragma once
#include "platform/fmod.h"

void PlaySample(FSOUND_SAMPLE* sample);
void PlayMusic(FMUSIC_MODULE* song);
void StopMusic(FMUSIC_MODULE* song);
