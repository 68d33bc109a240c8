// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// FMOD's calls, served by the first sound module the back end lists that
// opens: a real mixer, or the silent output.
#include "platform/api/fmod.h"

#include <sys/stat.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/api/current_backend.h"
#include "platform/api/sound_library.h"
#include "platform/api/sound_module.h"
#include "platform/services/paths.h"

// Made by FSOUND_Sample_Load and freed by FSOUND_Close. The clip belongs to the sound module that
// loaded it; the name is what SoundPlayed is told.
struct FSOUND_SAMPLE {
    SoundClip* clip;
    std::string name;
};

// Owned by the caller until FMUSIC_FreeSong. The song calls go through its own output, not the
// library's current one, so they still reach the right module after FSOUND_Close.
struct FMUSIC_MODULE {
    SoundModule* output;  // the module that loaded it, which may outlive the library's opening
    SoundSong* song;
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

// Loads and an opening that succeed reset this to kNone; playing a sample or a song leaves an
// earlier error in place.
std::atomic<int> lastError{kNone};
float reportedVersion = 3.71f;
int bufferMilliseconds = 100;
SoundModule* output = nullptr;  // the module opened, while the library is open
// Kept even while no module is open, so that FSOUND_Init can apply it.
bool paused = false;
std::vector<FSOUND_SAMPLE*> loadedSamples;  // freed together when the library closes

// Always gives 0, so a caller can record the error and return in one expression: Fail(e) - 1 is
// -1, and "Fail(e), nullptr" is null.
int Fail(int error) {
    lastError = error;
    return 0;
}

// The part after the last '\': "\Game\Jump.wav" gives "Jump.wav". A path without one is returned
// whole.
std::string FileName(const char* phonePath) {
    std::string path = phonePath;
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// False for a folder or a device as well as for a missing file; the loaders report each of them as
// kFileNotFound.
bool IsFile(const std::string& hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

namespace sound_library {
void SetReportedVersion(float version) { reportedVersion = version; }

void Pause(bool hold) {
    paused = hold;
    if (output) output->Pause(hold);
}
}  // namespace sound_library

signed char FSOUND_SetBufferSize(int milliseconds) {
    // The length is handed over when a module opens, so it can no longer change after that. Zero
    // or less keeps the earlier length and still succeeds.
    if (output) return static_cast<signed char>(Fail(1));
    if (milliseconds > 0) bufferMilliseconds = milliseconds;
    return 1;
}

float FSOUND_GetVersion() { return reportedVersion; }

signed char FSOUND_Init(int rate, int maxSoftwareChannels, unsigned int) {
    // A second call succeeds but ignores its arguments: the open module keeps its settings.
    if (output) return 1;
    for (SoundModule* module : CurrentBackend().Sound())
        if (module->Open(rate, maxSoftwareChannels, bufferMilliseconds)) {
            output = module;
            break;
        }
    if (!output) return static_cast<signed char>(Fail(kInit));
    // A pause asked for before the opening takes effect here.
    if (paused) output->Pause(true);
    lastError = kNone;
    return 1;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* name, unsigned int, int, int) {
    if (!output) return Fail(kUninitialized), nullptr;
    if (!name) return Fail(kInvalidParam), nullptr;
    std::string host = paths::ToHost(name);
    // Checked ahead of loading, so that a missing file and one the module cannot decode give
    // different errors.
    if (!IsFile(host)) return Fail(kFileNotFound), nullptr;
    SoundClip* clip = output->LoadClip(host);
    if (!clip) return Fail(kFileFormat), nullptr;
    lastError = kNone;
    // The library keeps ownership: the pointer is valid until FSOUND_Close, which deletes it.
    loadedSamples.push_back(new FSOUND_SAMPLE{clip, FileName(name)});
    return loadedSamples.back();
}

// Gives what the module answers, or -1 on failure; the back end hears only of samples that did
// play.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample) {
    if (!output) return Fail(kUninitialized) - 1;
    if (!sample) return Fail(kInvalidParam) - 1;
    int played = output->Play(channel, sample->clip);
    if (played < 0) return Fail(kChannelAlloc) - 1;
    CurrentBackend().SoundPlayed(sample->name);
    return played;
}

int FSOUND_GetError() { return lastError; }

void FSOUND_Close() {
    if (!output) return;
    // Clips go back to the module before it closes, and output is cleared last because both steps
    // need it. Songs are not touched: their holders still free them.
    for (FSOUND_SAMPLE* sample : loadedSamples) {
        output->FreeClip(sample->clip);
        delete sample;
    }
    loadedSamples.clear();
    output->Close();
    output = nullptr;
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name) {
    if (!output) return Fail(kUninitialized), nullptr;
    if (!name) return Fail(kInvalidParam), nullptr;
    std::string host = paths::ToHost(name);
    if (!IsFile(host)) return Fail(kFileNotFound), nullptr;
    bool outOfMemory = false;
    SoundSong* song = output->LoadSong(host, outOfMemory);
    // The module sets outOfMemory to tell a lack of memory from a file it cannot read.
    if (!song) return Fail(outOfMemory ? kMemory : kFileFormat), nullptr;
    lastError = kNone;
    return new FMUSIC_MODULE{output, song, FileName(name)};
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* module) {
    if (!module) return static_cast<signed char>(Fail(kInvalidParam));
    // Starting a song that already plays succeeds without a second start or a second "+" notice;
    // FMUSIC_StopSong treats a stopped song likewise.
    if (module->playing) return 1;
    if (!module->output->StartSong(module->song)) return static_cast<signed char>(Fail(kPlay));
    // Set only after a start that worked, so a failed one can be tried again and is not announced.
    module->playing = true;
    CurrentBackend().SongChanged("+" + module->name);
    return 1;
}

signed char FMUSIC_StopSong(FMUSIC_MODULE* module) {
    if (!module) return static_cast<signed char>(Fail(kInvalidParam));
    if (!module->playing) return 1;
    module->output->StopSong(module->song);
    module->playing = false;
    CurrentBackend().SongChanged("-" + module->name);
    return 1;
}

signed char FMUSIC_FreeSong(FMUSIC_MODULE* module) {
    if (!module) return static_cast<signed char>(Fail(kInvalidParam));
    // Stopped first, so that the module is not left playing a song that has been freed. The
    // pointer is invalid afterwards.
    if (module->playing) module->output->StopSong(module->song);
    module->output->FreeSong(module->song);
    delete module;
    return 1;
}
