// FMOD's calls served by SDL2_mixer (samples, channels, mixing) and libxmp
// (XM songs, fed to the mixer through its music hook).
#include "platform/api/fmod.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>
#include <xmp.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/current_backend.h"
#include "platform/api/sound_library.h"
#include "platform/services/paths.h"

struct FSOUND_SAMPLE {
    Mix_Chunk* chunk;
    std::string name;
};

struct FMUSIC_MODULE {
    xmp_context context;
    std::string name;
    bool playing = false;
};

namespace {
enum Error {
    kNone = 0,
    kUninitialized = 2,
    kInit = 3,
    kPlay = 5,
    kFileNotFound = 9,
    kFileFormat = 10,
    kMemory = 12,
    kInvalidParam = 14,
    kChannelAlloc = 16,
};

std::atomic<int> lastError{kNone};
float reportedVersion = 3.71f;
int bufferMilliseconds = 100;
// The silent output sleeps for a whole buffer between mixes, and closing it
// waits out that sleep: a short buffer lets a run end at once. Nobody hears
// it, so it runs at the rate the effects are made at, and loading them
// resamples nothing.
constexpr char kSilentDriver[] = "dummy";
constexpr int kSilentBufferMilliseconds = 2;
constexpr int kSilentRate = 22050;
int mixRate = 32000;
bool initialised = false;
std::atomic<bool> songPaused{false};
std::vector<FSOUND_SAMPLE*> loadedSamples;  // freed together when the library closes
// A headless run plays faster than its output drains, so which channels are free is
// kept on the run's own clock: the tick each channel's sound ends at. Its trace then
// hears the same sounds at every run.
bool channelsOnClock = false;
std::vector<DWORD> channelFreeAt;

int Fail(int error) {
    lastError = error;
    return 0;
}

std::string FileName(const char* phonePath) {
    std::string path = phonePath;
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFile(const std::string& hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void FeedSong(void* song, Uint8* stream, int length) {
    if (songPaused) return;  // the mixer has filled the stream with silence
    auto* module = static_cast<FMUSIC_MODULE*>(song);
    xmp_play_buffer(module->context, stream, length, 0);
}

bool OpenMixer(int rate, int channels) {
    const char* driver = SDL_GetCurrentAudioDriver();
    bool silent = driver && SDL_strcmp(driver, kSilentDriver) == 0;
    if (silent) rate = kSilentRate;
    int milliseconds = silent ? kSilentBufferMilliseconds : bufferMilliseconds;
    int samples = 1;
    while (samples < rate * milliseconds / 1000) samples <<= 1;
    // Songs are rendered as 16-bit stereo, so the output must stay stereo.
    if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, samples, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0)
        return false;
    int frequency = rate, outputs = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&frequency, &format, &outputs);
    mixRate = frequency;
    return Mix_AllocateChannels(channels) == channels;
}
}  // namespace

namespace sound_library {
void SetReportedVersion(float version) { reportedVersion = version; }

void Pause(bool paused) {
    // The song plays through the music hook, which Mix_PauseMusic does not hold.
    songPaused = paused;
    if (!initialised) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}
}  // namespace sound_library

signed char FSOUND_SetBufferSize(int milliseconds) {
    if (initialised) return static_cast<signed char>(Fail(1));
    if (milliseconds > 0) bufferMilliseconds = milliseconds;
    return 1;
}

float FSOUND_GetVersion() { return reportedVersion; }

signed char FSOUND_Init(int rate, int maxSoftwareChannels, unsigned int) {
    if (initialised) return 1;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    bool opened = !CurrentBackend().SilentAudio() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                  OpenMixer(rate, maxSoftwareChannels);
    if (!opened) {
        // No sound device (or a headless run): play into a silent output instead.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", kSilentDriver, 1);
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer(rate, maxSoftwareChannels);
    }
    if (!opened) return static_cast<signed char>(Fail(kInit));
    channelsOnClock = CurrentBackend().SilentAudio();
    channelFreeAt.assign(static_cast<size_t>(std::max(maxSoftwareChannels, 0)), 0);
    initialised = true;
    lastError = kNone;
    return 1;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* name, unsigned int, int, int) {
    if (!initialised) return Fail(kUninitialized), nullptr;
    if (!name) return Fail(kInvalidParam), nullptr;
    std::string host = paths::ToHost(name);
    if (!IsFile(host)) return Fail(kFileNotFound), nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(host.c_str());
    if (!chunk) return Fail(kFileFormat), nullptr;
    lastError = kNone;
    loadedSamples.push_back(new FSOUND_SAMPLE{chunk, FileName(name)});
    return loadedSamples.back();
}

// The channel a sound starts on by the run's clock: the one asked for, or the first
// whose sound has ended; -1 when every one still plays.
int ChannelOnClock(int channel, const Mix_Chunk* chunk) {
    DWORD now = CurrentBackend().Tick();
    if (channel == FSOUND_FREE) {
        auto free = std::find_if(channelFreeAt.begin(), channelFreeAt.end(), [now](DWORD end) {
            return static_cast<int32_t>(now - end) >= 0;
        });
        if (free == channelFreeAt.end()) return -1;
        channel = static_cast<int>(free - channelFreeAt.begin());
    }
    if (channel < 0 || channel >= static_cast<int>(channelFreeAt.size())) return -1;
    constexpr DWORD kFrameBytes = 2 * sizeof(int16_t);  // 16-bit stereo
    uint64_t milliseconds = (uint64_t{chunk->alen} / kFrameBytes * 1000 + mixRate - 1) / static_cast<uint64_t>(mixRate);
    channelFreeAt[static_cast<size_t>(channel)] = now + static_cast<DWORD>(milliseconds);
    return channel;
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample) {
    if (!initialised) return Fail(kUninitialized) - 1;
    if (!sample) return Fail(kInvalidParam) - 1;
    if (channelsOnClock) channel = ChannelOnClock(channel, sample->chunk);
    int played = channelsOnClock && channel < 0 ? -1 : Mix_PlayChannel(channel, sample->chunk, 0);
    if (played < 0) return Fail(kChannelAlloc) - 1;
    CurrentBackend().SoundPlayed(sample->name);
    return played;
}

int FSOUND_GetError() { return lastError; }

void FSOUND_Close() {
    if (!initialised) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (FSOUND_SAMPLE* sample : loadedSamples) {
        Mix_FreeChunk(sample->chunk);
        delete sample;
    }
    loadedSamples.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialised = false;
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name) {
    if (!initialised) return Fail(kUninitialized), nullptr;
    if (!name) return Fail(kInvalidParam), nullptr;
    std::string host = paths::ToHost(name);
    if (!IsFile(host)) return Fail(kFileNotFound), nullptr;
    xmp_context context = xmp_create_context();
    if (!context) return Fail(kMemory), nullptr;
    if (xmp_load_module(context, host.c_str()) != 0) {
        xmp_free_context(context);
        return Fail(kFileFormat), nullptr;
    }
    lastError = kNone;
    return new FMUSIC_MODULE{context, FileName(name)};
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* module) {
    if (!module) return static_cast<signed char>(Fail(kInvalidParam));
    if (module->playing) return 1;
    if (xmp_start_player(module->context, mixRate, 0) != 0) return static_cast<signed char>(Fail(kPlay));
    module->playing = true;
    Mix_HookMusic(FeedSong, module);
    CurrentBackend().SongChanged("+" + module->name);
    return 1;
}

signed char FMUSIC_StopSong(FMUSIC_MODULE* module) {
    if (!module) return static_cast<signed char>(Fail(kInvalidParam));
    if (!module->playing) return 1;
    Mix_HookMusic(nullptr, nullptr);
    xmp_end_player(module->context);
    module->playing = false;
    CurrentBackend().SongChanged("-" + module->name);
    return 1;
}

signed char FMUSIC_FreeSong(FMUSIC_MODULE* module) {
    if (!module) return static_cast<signed char>(Fail(kInvalidParam));
    if (module->playing) {
        Mix_HookMusic(nullptr, nullptr);
        xmp_end_player(module->context);
    }
    xmp_release_module(module->context);
    xmp_free_context(module->context);
    delete module;
    return 1;
}
