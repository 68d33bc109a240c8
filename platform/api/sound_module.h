// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One way of giving the sound library's output: a real mixer, or a silent one
// that only keeps time. A back end lists the ones it may use, best first, and
// the sound library opens the first that will.
#pragma once
#include <string>
#include <vector>

// A loaded sample and a loaded song, each the module's own.
struct SoundClip;
struct SoundSong;

class SoundModule {
public:
    virtual ~SoundModule() = default;
    // Opens the output, about at this rate, with this many channels; false when it cannot.
    virtual bool Open(int rate, int channels, int bufferMilliseconds) = 0;
    virtual void Close() = 0;
    // Null when the file holds no sound the module plays.
    virtual SoundClip* LoadClip(const std::string& hostPath) = 0;
    virtual void FreeClip(SoundClip* clip) = 0;
    // Starts the clip on the channel, or on the first free one for a negative
    // channel: the channel it plays on, or -1 when none is free.
    virtual int Play(int channel, SoundClip* clip) = 0;
    // Null when the file holds no song the module plays (outOfMemory tells why).
    virtual SoundSong* LoadSong(const std::string& hostPath, bool& outOfMemory) = 0;
    virtual bool StartSong(SoundSong* song) = 0;
    virtual void StopSong(SoundSong* song) = 0;
    virtual void FreeSong(SoundSong* song) = 0;
    // Holds every clip and the song where they stand (true), or lets them go on.
    virtual void Pause(bool paused) = 0;
};

// The output nobody hears: clips last as long as they would sound, by the
// back end's clock, so which channels are free is the same at every run.
SoundModule& SilentSound();
// The modules a back end may use, best first.
using SoundModules = std::vector<SoundModule*>;
