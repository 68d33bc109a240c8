#include "Sound.h"

void PlaySample(FSOUND_SAMPLE* sample) {
    if (sample) FSOUND_PlaySound(FSOUND_FREE, sample);
}

void PlayMusic(FMUSIC_MODULE* song) {
    if (song) FMUSIC_PlaySong(song);
}

void StopMusic(FMUSIC_MODULE* song) {
    if (song) FMUSIC_StopSong(song);
}
