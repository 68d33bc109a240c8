// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The silent output: WAV clips are read for their length only, XM songs for
// their header, and nothing is mixed.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/api/current_backend.h"
#include "platform/api/sound_module.h"

// Holds no samples, since Play needs just the length to work out when a channel is free again.
struct SoundClip {
    DWORD milliseconds;
};

struct SoundSong {};

namespace {
// The rate the effects are made at: nobody hears the output, so it resamples nothing.
constexpr uint32_t kSilentRate = 22050;
// Only the headers are read: a clip's length comes from its data chunk's size.
constexpr std::streamsize kLongestHeader = 4096;
constexpr char kSongSignature[] = "Extended Module: ";
constexpr uint16_t kPcm = 1, kFloat = 3;

// Little-endian, as RIFF stores numbers. The top byte is widened first, because shifting a byte of
// 0x80 or more by 24 would overflow a signed int.
uint32_t Read32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

std::vector<unsigned char> ReadHead(const std::string& hostPath, std::streamsize size) {
    std::ifstream in(hostPath, std::ios::binary);
    std::vector<unsigned char> head(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(head.data()), size);
    // A file that is missing or shorter than asked gives a shorter, possibly empty vector, so
    // callers must check its size.
    head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

// A RIFF WAVE file's length in milliseconds at kSilentRate, or false when it is none.
bool WaveMilliseconds(const std::vector<unsigned char>& wav, DWORD& milliseconds) {
    constexpr size_t kRiffHeader = 12, kChunkHeader = 8, kFormatSize = 16;
    if (wav.size() < kRiffHeader || !std::equal(wav.begin(), wav.begin() + 4, "RIFF") ||
        !std::equal(wav.begin() + 8, wav.begin() + 12, "WAVE"))
        return false;
    uint32_t rate = 0, frameBytes = 0;
    // Walks the chunks in file order. The fmt chunk has to come before data, because the frame
    // size found there turns the data size into a length.
    for (size_t at = kRiffHeader; at + kChunkHeader <= wav.size();) {
        const unsigned char* chunk = wav.data() + at;
        uint32_t size = Read32(chunk + 4);
        if (std::equal(chunk, chunk + 4, "fmt ")) {
            if (size < kFormatSize || at + kChunkHeader + kFormatSize > wav.size()) return false;
            uint16_t format = Read16(chunk + 8), channels = Read16(chunk + 10), bits = Read16(chunk + 22);
            rate = Read32(chunk + 12);
            bool known = (format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                         (format == kFloat && bits == 32);
            if (!known || channels == 0 || rate == 0) return false;
            frameBytes = channels * (bits / 8u);
        } else if (std::equal(chunk, chunk + 4, "data")) {
            if (frameBytes == 0) return false;
            // At 44100 Hz in 16-bit stereo a frame is 4 bytes, so 176400 bytes give 44100 frames,
            // 22050 after the rate change and 1000 milliseconds. The 64-bit product keeps large
            // sizes from overflowing, and the last step rounds up so that a single frame still
            // lasts 1 millisecond.
            uint64_t frames = uint64_t{size} / frameBytes * kSilentRate / rate;
            milliseconds = static_cast<DWORD>((frames * 1000 + kSilentRate - 1) / kSilentRate);
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += kChunkHeader + size + (size & 1);
    }
    return false;
}

class Silent : public SoundModule {
public:
    bool Open(int, int channels, int) override {
        freeAt_.assign(static_cast<size_t>(std::max(channels, 0)), 0);
        return true;
    }
    void Close() override { freeAt_.clear(); }

    SoundClip* LoadClip(const std::string& hostPath) override {
        DWORD milliseconds = 0;
        if (!WaveMilliseconds(ReadHead(hostPath, kLongestHeader), milliseconds)) return nullptr;
        return new SoundClip{milliseconds};
    }
    void FreeClip(SoundClip* clip) override { delete clip; }

    int Play(int channel, SoundClip* clip) override {
        DWORD now = CurrentBackend().Tick();
        if (channel < 0) {
            // The signed difference survives the tick counter wrapping: with end 0xFFFFFFF0 and
            // now 0x10 it is 32, so the channel is free.
            auto free = std::find_if(freeAt_.begin(), freeAt_.end(),
                                     [now](DWORD end) { return static_cast<int32_t>(now - end) >= 0; });
            if (free == freeAt_.end()) return -1;
            channel = static_cast<int>(free - freeAt_.begin());
        }
        if (channel >= static_cast<int>(freeAt_.size())) return -1;
        // A channel named by the caller is taken over even when its clip has not ended, and the
        // new end tick replaces the old.
        freeAt_[static_cast<size_t>(channel)] = now + clip->milliseconds;
        return channel;
    }

    SoundSong* LoadSong(const std::string& hostPath, bool& outOfMemory) override {
        outOfMemory = false;
        constexpr auto kLength = static_cast<std::streamsize>(sizeof(kSongSignature) - 1);
        std::vector<unsigned char> head = ReadHead(hostPath, kLength);
        // The size is compared first, because std::equal would accept a file that ends partway
        // through the signature.
        if (head.size() != static_cast<size_t>(kLength) || !std::equal(head.begin(), head.end(), kSongSignature))
            return nullptr;
        return new SoundSong;
    }
    bool StartSong(SoundSong*) override { return true; }
    void StopSong(SoundSong*) override {}
    void FreeSong(SoundSong* song) override { delete song; }
    void Pause(bool) override {}

private:
    // The tick each channel's clip ends at.
    std::vector<DWORD> freeAt_;
};
}  // namespace

SoundModule& SilentSound() {
    static Silent silent;
    return silent;
}
