/*
 * Loads the game's effects and songs through FMOD and plays them by handle. Two tables tie each
 * file to the Game field that receives its handle, and InitSound walks them, building each path in
 * the shared SoundPath buffer. A file that fails to load leaves a null handle, which the play and
 * stop functions ignore, and asks the program to end. InitSound has to run before the rest, and
 * ReleaseSound last.
 */
#include "Sound.h"

#include <cstdio>
#include <cstdlib>

#include "core/GameState.h"
#include "core/Strings.h"

namespace {
struct SampleFile {
    // A pointer to a member, so the table can be constant and still say which field of Game to
    // fill.
    FSOUND_SAMPLE* GameState::*handle;
    const char* file;
};

struct SongFile {
    FMUSIC_MODULE* GameState::*handle;
    const char* file;
};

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

constexpr const char* kErrorTexts[] = {
    "No errors",
    "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
    "This command failed because FSOUND_Init was not called",
    "Error initializing output device.",
    "The output device is already in use and cannot be reused.",
    "Playing the sound failed.",
    "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
    "Error setting cooperative level for hardware.",
    "Error creating hardware sound buffer.",
    "File not found",
    "Unknown file format",
    "Error loading file",
    "Not enough memory ",
    "The version number of this file format is not supported",
    "An invalid parameter was passed to this function",
    "Tried to use an EAX command on a non EAX enabled channel or output.",
    "Failed to allocate a new channel",
    "Recording not supported on this device",
    "Required Mediaplayer codec is not installed",
};

void SetSoundPath(const char* file) {
    CopyText(Game.SoundPath, Game.ProgramFolder);
    AppendText(Game.SoundPath, file);
}

// Expects SoundPath to still hold the path just tried, so it must be called before the next
// SetSoundPath. It returns normally after a failure, which lets the remaining files be tried and
// logged in the same run.
void ReportIfMissing(const void* handle) {
    if (handle) return;
    Game.QuitRequested = 1;
    if (!Game.DebugLog) return;
    std::fputs(Game.SoundPath, Game.DebugLog);
    std::fputs(SoundErrorText(FSOUND_GetError()), Game.DebugLog);
}
}  // namespace

void InitSound() {
    // FMOD takes the buffer size only before FSOUND_Init, so this call has to stay first.
    FSOUND_SetBufferSize(100);
    if (FSOUND_GetVersion() < 3.71f) std::exit(1);
    if (!FSOUND_Init(32000, 16, FSOUND_INIT_GLOBALFOCUS)) std::exit(1);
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
    // FSOUND_FREE lets the library pick a free channel, so effects can sound over one another.
    if (sample) FSOUND_PlaySound(FSOUND_FREE, sample);
}

void PlayMusic(FMUSIC_MODULE* song) {
    if (song) FMUSIC_PlaySong(song);
}

void StopMusic(FMUSIC_MODULE* song) {
    if (song) FMUSIC_StopSong(song);
}

const char* SoundErrorText(int error) {
    // The table has 19 texts, for codes 0 to 18: code 9 gives "File not found", while 19 or -1
    // gives "Unknown error".
    if (error < 0 || error >= static_cast<int>(sizeof(kErrorTexts) / sizeof(kErrorTexts[0]))) return "Unknown error";
    return kErrorTexts[error];
}

void ReleaseSound() {
    FMUSIC_FreeSong(Game.TitleSong);
    FMUSIC_FreeSong(Game.GameSong);
    FSOUND_Close();
}
