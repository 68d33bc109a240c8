// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound table, start-up of the sound library, and the shipped sounds.
#include <gtest/gtest.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

#include "audio/sound.h"
#include "audio/sound_errors.h"
#include "core/game_state.h"
#include "platform/api/fmod.h"
#include "platform/api/sound_library.h"
#include "platform/headless/headless.h"
#include "tests/support/support.h"

namespace {
namespace fs = std::filesystem;

// The sounds of one kind (".wav" or ".xm") that the build made, by name.
std::vector<std::string> BuiltSounds(const std::string& extension) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(MOXTREL_SOUNDS))
        if (entry.path().extension() == extension) files.push_back(entry.path().filename().string());
    // The order in which a folder is listed is unspecified; sorting makes the tests go through the
    // sounds, and report failures, in the same order on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SoundErrorText, EveryCode) {
    // The table's own size drives the loop below, and the check against 19 ties it to the second
    // loop: 19 is the first code past the end, and it and -1 must both give the fallback text.
    constexpr int kCodes = static_cast<int>(std::size(kSoundErrorTexts));
    ASSERT_EQ(kCodes, 19);
    for (int code = 0; code < kCodes; code++) EXPECT_STREQ(SoundErrorText(code), kSoundErrorTexts[code]) << code;
    for (int code : {19, 20, 1000, -1}) EXPECT_STREQ(SoundErrorText(code), "Unknown error") << code;
}

// A program folder with the shipped sounds, less the ones named.
class SoundStart : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override {
        // The sound is released while the log is still open. The handle is then closed and set to
        // null, because ResetGame closes a log that is not null and would otherwise close this one
        // a second time.
        ReleaseSound();
        if (Game.DebugLog) std::fclose(Game.DebugLog);
        Game.DebugLog = nullptr;
    }

    // Fills the program folder, opens the log and runs InitSound. A file named in the list is just
    // not copied, so a test may put its own file of that name there first; copy_file would throw
    // if it met an existing file.
    void Start(std::vector<std::string> missing) {
        fs::create_directories(folder / "audio");
        for (const auto& entry : fs::directory_iterator(MOXTREL_SOUNDS)) {
            std::string file = entry.path().filename().string();
            if (std::find(missing.begin(), missing.end(), file) == missing.end())
                fs::copy_file(entry.path(), folder / ("audio/" + file));
        }
        // The game's form of the folder, with backslashes and one at the end, so that the expected
        // log lines can append "audio\\..." to it directly.
        phone = folder.path() + "/";
        std::replace(phone.begin(), phone.end(), '/', '\\');
        std::snprintf(Game.ProgramFolder, sizeof(Game.ProgramFolder), "%s", phone.c_str());
        Game.DebugLog = std::fopen((folder / "log.txt").c_str(), "w");
        InitSound();
        // Log reads the file by its path, so what InitSound wrote must leave the stdio buffer
        // first.
        std::fflush(Game.DebugLog);
    }

    std::string Log() { return ReadFile(folder / "log.txt"); }

    TempFolder folder;
    std::string phone;
};

TEST_F(SoundStart, AllFilesPresentLogNothing) {
    Start({});
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Game.QuitRequested, 0);
    for (auto* sample : {Game.JumpSound, Game.PickupSound, Game.LevelCompleteSound, Game.DeathSound,
                         Game.ClickSound, Game.BeamSound})
        EXPECT_NE(sample, nullptr);
    EXPECT_NE(Game.TitleSong, nullptr);
    EXPECT_NE(Game.GameSong, nullptr);
}

TEST_F(SoundStart, AMissingEffectIsLoggedAndEndsTheGameLater) {
    Start({"beam.wav"});
    // The error text follows the path with no space or line break between them, and the entry ends
    // without a newline.
    EXPECT_EQ(Log(), phone + "audio\\beam.wavFile not found");
    EXPECT_EQ(Game.QuitRequested, 1);
    EXPECT_EQ(Game.BeamSound, nullptr);
    // One missing file does not stop the others from loading: the quit flag is set, but InitSound
    // has returned and the library still plays.
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, Game.PickupSound), 0);
    PlaySample(Game.BeamSound);  // a missing sound does nothing
}

TEST_F(SoundStart, BothSongsMissingGiveTwoEntries) {
    Start({"ThemeA.xm", "ThemeB.xm"});
    EXPECT_EQ(Log(), phone + "audio\\ThemeA.xmFile not found" + phone + "audio\\ThemeB.xmFile not found");
    // Nothing is checked after these calls; the test passes if both return although neither song
    // was loaded.
    PlayMusic(Game.TitleSong);
    StopMusic(Game.GameSong);
}

TEST_F(SoundStart, AFileOfTheWrongKindIsAnUnknownFormat) {
    // WriteFile makes the audio folder itself. Naming the file as missing in Start keeps this text
    // in place of the shipped sound.
    WriteFile(folder / "audio/click.wav", "this is no sound");
    Start({"click.wav"});
    EXPECT_EQ(Log(), phone + "audio\\click.wavUnknown file format");
}

TEST_F(SoundStart, TheSameSampleTwiceOverlaps) {
    Start({});
    int first = FSOUND_PlaySound(FSOUND_FREE, Game.JumpSound);
    int second = FSOUND_PlaySound(FSOUND_FREE, Game.JumpSound);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    // Two different channels mean that the second jump did not cut off the first.
    EXPECT_NE(first, second);
}

// A headless run plays faster than sound drains, so its channels come free by the
// run's own clock: every run of a key script hears the same sounds.
TEST_F(SoundStart, HeadlessChannelsComeFreeByTheRunsClock) {
    constexpr int kChannels = 16;  // as the game asks for
    constexpr int kNoChannel = 16;
    Start({});
    constexpr DWORD kStart = 1000000;
    // The clock stands still while the channels fill, so all sixteen sounds begin at the same
    // moment and the times below count from it.
    SetVirtualClock(kStart);
    // Free channels are given out from the lowest number up, 0 to 15. The next sound finds none,
    // gets -1 and leaves the error code behind.
    for (int channel = 0; channel < kChannels; channel++)
        EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, Game.DeathSound), channel);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, Game.DeathSound), -1);
    EXPECT_EQ(FSOUND_GetError(), kNoChannel);
    SetVirtualClock(kStart + 100);  // Death.wav lasts 0.7 s
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, Game.ClickSound), -1);
    // By now 1000 ms have passed and the 700 ms sounds are over. The first click takes channel 0,
    // which makes it busy again, so the second gets 1.
    SetVirtualClock(kStart + 1000);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, Game.ClickSound), 0);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, Game.ClickSound), 1);
}

TEST(SoundVersion, TooOldEndsTheProgramWithOne) {
    // The body runs in a child process, so the reported version does not reach other tests. The
    // exit with 0 is reached only if InitSound returns, and that fails the test, which wants code
    // 1.
    EXPECT_EXIT(
        {
            ResetGame();
            sound_library::SetReportedVersion(3.70f);
            InitSound();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "^moxtrel: fmodce.dll: version 3.71 or later is needed\n$");
}

// The shipped songs through libxmp: long enough before they loop, and music.
TEST(ShippedSounds, SongsLastAndAreNotSilent) {
    auto songs = BuiltSounds(".xm");
    ASSERT_FALSE(songs.empty());
    for (const auto& song : songs) {
        xmp_context context = xmp_create_context();
        ASSERT_EQ(xmp_load_module(context, (MOXTREL_SOUNDS "/" + song).c_str()), 0) << song;
        xmp_start_player(context, 32000, 0);
        xmp_frame_info info;
        xmp_get_frame_info(context, &info);
        // libxmp gives the total time in milliseconds, so a song must last at least 45 seconds.
        EXPECT_GE(info.total_time, 45000) << song;
        // One second of stereo at 32000 frames: 64000 samples, or 128000 bytes, which is the size
        // xmp_play_buffer is given.
        std::vector<int16_t> buffer(32000 * 2);
        double sum = 0;
        size_t count = 0;
        for (int second = 0; second < 60; second++) {
            // The last argument, 0, turns off the loop check, so a song shorter than the 60
            // seconds starts again instead of ending the playback.
            xmp_play_buffer(context, buffer.data(), static_cast<int>(buffer.size() * 2), 0);
            // Squares are summed as doubles because a few loud samples would already overflow an
            // int.
            for (int16_t s : buffer) sum += static_cast<double>(s) * s;
            count += buffer.size();
        }
        double rms = std::sqrt(sum / count) / 32768;
        EXPECT_GT(rms, 0.02) << song;  // far above the noise floor
        xmp_end_player(context);
        xmp_release_module(context);
        xmp_free_context(context);
    }
}

TEST(ShippedSounds, EffectsAreShortLoudAndUnclipped) {
    auto effects = BuiltSounds(".wav");
    ASSERT_FALSE(effects.empty());
    for (const auto& effect : effects) {
        std::string wav = ReadFile(MOXTREL_SOUNDS "/" + effect);
        // Without this check a shorter file would make the unsigned subtraction below wrap round
        // to a huge sample count.
        ASSERT_GT(wav.size(), 44u) << effect;
        size_t samples = (wav.size() - 44) / 2;
        int peak = 0;
        for (size_t k = 0; k < samples; k++) {
            // Puts a little-endian sample together. The casts to uint8_t keep a byte of 128 or
            // more from being sign-extended over the other half: bytes 34 FF (hex) give FF34,
            // which is -204.
            auto s = static_cast<int16_t>(static_cast<uint8_t>(wav[44 + 2 * k]) | static_cast<uint8_t>(wav[45 + 2 * k]) << 8);
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_LT(peak, 32767) << effect;
        EXPECT_GT(peak, 2000) << effect;  // far from silent; sound_levels_test checks how loud
        EXPECT_LT(samples, 22050u) << effect;  // under a second
    }
}
}  // namespace
