// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/sound.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "audio/sound_errors.h"
#include "core/game_state.h"
#include "core/strings.h"
#include "platform/api/failure.h"
#include "store/debug_log.h"

namespace {
struct SampleFile {
    FSOUND_SAMPLE* GameState::*handle;
    const char* file;
};

struct SongFile {
    FMUSIC_MODULE* GameState::*handle;
    const char* file;
};

// A new effect needs a field in GameState and one row here; InitSound then loads and checks it
// with no other change.
constexpr SampleFile kSamples[] = {
    {&GameState::JumpSound, "audio\\jump.wav"},
    {&GameState::PickupSound, "audio\\Pickup.wav"},
    {&GameState::LevelCompleteSound, "audio\\Level Complete.wav"},
    {&GameState::DeathSound, "audio\\Death.wav"},
    {&GameState::ClickSound, "audio\\click.wav"},
    {&GameState::BeamSound, "audio\\beam.wav"},
};

constexpr SongFile kSongs[] = {
    {&GameState::TitleSong, "audio\\ThemeA.xm"},
    {&GameState::GameSong, "audio\\ThemeB.xm"},
};

// Starts again from the program folder on each call, so nothing of the previous file's path
// remains in the shared buffer.
void SetSoundPath(const char* file) {
    CopyPath(Game.SoundPath, Game.ProgramFolder);
    AppendPath(Game.SoundPath, file);
}

// Without a sound library that works the process ends at once, saying why.
constexpr const char* kSoundLibrary = "fmodce.dll";
constexpr int kNoSoundExitCode = 1;

// Being marked noreturn, it lets InitSound go on without an else: the lines after its two checks
// run only with a library that has started. The report comes first because exit does not come
// back, and exit code 1 differs from the 0 of an ordinary quit.
[[noreturn]] void EndWithoutSound(const char* reason) {
    ReportEndingFailure(kSoundLibrary, reason);
    std::exit(kNoSoundExitCode);
}

void ReportIfMissing(const void* handle) {
    if (handle) return;
    Game.QuitRequested = 1;
    // The error is fetched before any logging or reporting, so it is the one left by the failed
    // load.
    const char* error = SoundErrorText(FSOUND_GetError());
    LogText(Game.SoundPath, 0);
    LogText(error, 0);
    ReportEndingFailure(Game.SoundPath, error);
}
}  // namespace

void InitSound() {
    FSOUND_SetBufferSize(100);
    // Compared as float, so a library that reports exactly 3.71f is accepted.
    if (FSOUND_GetVersion() < 3.71f) EndWithoutSound("version 3.71 or later is needed");
    if (!FSOUND_Init(32000, 16, FSOUND_INIT_GLOBALFOCUS)) EndWithoutSound(SoundErrorText(FSOUND_GetError()));
    for (const auto& sample : kSamples) {
        SetSoundPath(sample.file);
        Game.*sample.handle = FSOUND_Sample_Load(FSOUND_FREE, Game.SoundPath, 0, 0, 0);
        ReportIfMissing(Game.*sample.handle);
    }
    for (const auto& song : kSongs) {
        SetSoundPath(song.file);
        Game.*song.handle = FMUSIC_LoadSong(Game.SoundPath);
        ReportIfMissing(Game.*song.handle);
    }
}

void PlaySample(FSOUND_SAMPLE* sample) {
    if (sample) FSOUND_PlaySound(FSOUND_FREE, sample);
}

void PlayMusic(FMUSIC_MODULE* song) {
    if (song) FMUSIC_PlaySong(song);
}

void StopMusic(FMUSIC_MODULE* song) {
    if (song) FMUSIC_StopSong(song);
}

const char* SoundErrorText(int error) {
    // Negative codes are turned away first, and the cast keeps the comparison signed. The limit
    // follows the table's own size, so a text added at its end is reachable at once.
    if (error < 0 || error >= static_cast<int>(std::size(kSoundErrorTexts))) return "Unknown error";
    return kSoundErrorTexts[error];
}

// Both songs are freed while the library is still open. The handles in Game keep their old values,
// so nothing may be played or stopped afterwards; ShutDown calls this only once the game thread
// has ended.
void ReleaseSound() {
    FMUSIC_FreeSong(Game.TitleSong);
    FMUSIC_FreeSong(Game.GameSong);
    FSOUND_Close();
}
