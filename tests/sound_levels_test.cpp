// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shipped sounds' levels: effects as loud as the songs, and room in the mix
// for several effects over a song's loudest moment.
#include <SDL.h>
#include <gtest/gtest.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
const char* kEffects[] = {"jump.wav", "Pickup.wav", "Level Complete.wav", "Death.wav", "click.wav", "beam.wav"};
const char* kSongs[] = {"ThemeA.xm", "ThemeB.xm"};
constexpr int kMixRate = 32000;        // the rate the game asks the mixer for
constexpr double kLoudnessSpread = 6;  // dB between any effect and any song
constexpr int kOverlappingEffects = 3;  // jumps and pickups over a death or a level's end

struct Level {
    double peak = 0;  // both as fractions of full scale
    double rms = 0;
};

double Decibels(double ratio) { return 20 * std::log10(ratio); }

Level Measure(const int16_t* samples, size_t count) {
    Level level;
    double power = 0;
    for (size_t i = 0; i < count; i++) {
        double s = samples[i] / 32768.0;
        level.peak = std::max(level.peak, std::fabs(s));
        power += s * s;
    }
    level.rms = count ? std::sqrt(power / count) : 0;
    return level;
}

std::string Shipped(const char* file) { return std::string(MOXTREL_SOUNDS) + "/" + file; }

Level EffectLevel(const char* file) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(Shipped(file).c_str(), &format, &data, &bytes)) {
        ADD_FAILURE() << file << ": " << SDL_GetError();
        return {};
    }
    EXPECT_EQ(format.format, AUDIO_S16LSB) << file;
    Level level = Measure(reinterpret_cast<const int16_t*>(data), bytes / 2);
    SDL_FreeWAV(data);
    return level;
}

// The whole song once through, played by libxmp as the game plays it.
Level SongLevel(const char* file) {
    xmp_context context = xmp_create_context();
    if (xmp_load_module(context, Shipped(file).c_str()) != 0) {
        xmp_free_context(context);
        ADD_FAILURE() << file << " does not load";
        return {};
    }
    xmp_start_player(context, kMixRate, 0);
    std::vector<int16_t> song;
    xmp_frame_info info;
    while (xmp_play_frame(context) == 0) {
        xmp_get_frame_info(context, &info);
        if (info.loop_count > 0) break;
        auto* frame = static_cast<const int16_t*>(info.buffer);
        song.insert(song.end(), frame, frame + info.buffer_size / 2);
    }
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
    return Measure(song.data(), song.size());
}

TEST(SoundLevels, EffectsAreAsLoudAsTheSongs) {
    for (const char* song : kSongs) {
        Level music = SongLevel(song);
        ASSERT_GT(music.rms, 0) << song;
        for (const char* effect : kEffects) {
            Level sound = EffectLevel(effect);
            ASSERT_GT(sound.rms, 0) << effect;
            EXPECT_LE(std::fabs(Decibels(sound.rms / music.rms)), kLoudnessSpread)
                << effect << " at " << Decibels(sound.rms) << " dB, " << song << " at " << Decibels(music.rms) << " dB";
        }
    }
}

// Peaks add up at worst: the loudest effects at their peaks over the song's peak.
TEST(SoundLevels, SeveralEffectsOverASongDoNotClip) {
    std::vector<double> peaks;
    for (const char* effect : kEffects) peaks.push_back(EffectLevel(effect).peak);
    std::sort(peaks.begin(), peaks.end(), std::greater<>());
    double effects = 0;
    for (int i = 0; i < kOverlappingEffects; i++) effects += peaks[i];
    for (const char* song : kSongs) {
        double songPeak = SongLevel(song).peak;
        EXPECT_LT(songPeak + effects, 1.0) << song << " peaks at " << Decibels(songPeak)
                                           << " dB, the loudest effects together at " << Decibels(effects) << " dB";
    }
}
}  // namespace
