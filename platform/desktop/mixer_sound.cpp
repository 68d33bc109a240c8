// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <xmp.h>

#include <algorithm>
#include <atomic>

#include "platform/desktop/quiet_alsa.h"

struct SoundClip {
    Mix_Chunk* chunk;
};

struct SoundSong {
    xmp_context context;
};

namespace {
constexpr int kFullVolume = 100;
// SDL's dummy driver sleeps for a whole buffer between mixes, and closing it
// waits out that sleep and two more buffers: a short buffer lets the window
// end at once. Nobody hears it, so it runs at the rate the effects are made
// at, and loading them resamples nothing.
constexpr char kDummyDriver[] = "dummy";
constexpr int kDummyBufferMilliseconds = 2;
constexpr int kDummyRate = 22050;
std::atomic<int> masterVolume{kFullVolume};

class Mixer : public SoundModule {
public:
    bool Open(int rate, int channels, int bufferMilliseconds) override {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        QuietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        const char* driver = SDL_GetCurrentAudioDriver();
        if (driver && SDL_strcmp(driver, kDummyDriver) == 0) {
            rate = kDummyRate;
            bufferMilliseconds = kDummyBufferMilliseconds;
        }
        int samples = 1;
        while (samples < rate * bufferMilliseconds / 1000) samples <<= 1;
        // Songs are rendered as 16-bit stereo, so the output must stay stereo.
        bool opened = Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, samples, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0;
        if (opened) {
            int frequency = rate, outputs = 2;
            Uint16 format = AUDIO_S16SYS;
            Mix_QuerySpec(&frequency, &format, &outputs);
            mixRate_ = frequency;
            opened = Mix_AllocateChannels(channels) == channels;
            Mix_SetPostMix(ApplyMasterVolume, nullptr);
        }
        if (!opened) Close();
        return opened;
    }

    void Close() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SoundClip* LoadClip(const std::string& hostPath) override {
        Mix_Chunk* chunk = Mix_LoadWAV(hostPath.c_str());
        return chunk ? new SoundClip{chunk} : nullptr;
    }

    void FreeClip(SoundClip* clip) override {
        Mix_FreeChunk(clip->chunk);
        delete clip;
    }

    int Play(int channel, SoundClip* clip) override { return Mix_PlayChannel(channel, clip->chunk, 0); }

    SoundSong* LoadSong(const std::string& hostPath, bool& outOfMemory) override {
        xmp_context context = xmp_create_context();
        outOfMemory = !context;
        if (!context) return nullptr;
        if (xmp_load_module(context, hostPath.c_str()) != 0) {
            xmp_free_context(context);
            return nullptr;
        }
        return new SoundSong{context};
    }

    bool StartSong(SoundSong* song) override {
        if (xmp_start_player(song->context, mixRate_, 0) != 0) return false;
        Mix_HookMusic(FeedSong, song);
        return true;
    }

    void StopSong(SoundSong* song) override {
        Mix_HookMusic(nullptr, nullptr);
        xmp_end_player(song->context);
    }

    void FreeSong(SoundSong* song) override {
        xmp_release_module(song->context);
        xmp_free_context(song->context);
        delete song;
    }

    void Pause(bool paused) override {
        // The song plays through the music hook, which Mix_PauseMusic does not hold.
        songPaused_ = paused;
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
    }

private:
    static void FeedSong(void* song, Uint8* stream, int length) {
        if (songPaused_) return;  // the mixer has filled the stream with silence
        xmp_play_buffer(static_cast<SoundSong*>(song)->context, stream, length, 0);
    }

    // Songs and clips alike: the mixed output, scaled by the player's volume.
    static void ApplyMasterVolume(void*, Uint8* stream, int length) {
        int percent = masterVolume.load();
        if (percent >= kFullVolume) return;
        auto* samples = reinterpret_cast<Sint16*>(stream);
        for (int i = 0; i < length / static_cast<int>(sizeof(Sint16)); i++)
            samples[i] = static_cast<Sint16>(samples[i] * percent / kFullVolume);
    }

    static inline std::atomic<bool> songPaused_{false};
    int mixRate_ = 0;
};
}  // namespace

SoundModule& MixerSound() {
    static Mixer mixer;
    return mixer;
}

void SetMasterVolume(int percent) { masterVolume = std::clamp(percent, 0, kFullVolume); }
