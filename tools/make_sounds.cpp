// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the game's sounds from readable sources: WAV effects from an effect
// list (a small synthesiser), and XM songs from scores, with instruments the
// tool synthesises.
//
//   make_sounds OUTPUT_DIR effects.txt SONG.score...
//
// Effect lines:  effect NAME.wav, then steps:
//   WAVE FROM_HZ TO_HZ SECONDS VOLUME [fade] [vibrato HZ DEPTH]   (WAVE: sine square triangle saw noise)
//   rest SECONDS
// Score lines:
//   song NAME / speed TICKS / bpm BPM
//   voice NAME INSTRUMENT VOLUME      a channel (INSTRUMENT: pluck bell bass kick snare hat)
//   pattern NAME, then "VOICE TOKEN..." lines, then end; a token is NOTE:ROWS
//   (NOTE like C5, F#3; r: key off; -: nothing new; drums K S H), 64 rows a voice
//   order NAME...
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Effects and songs follow separate paths that meet only in main: an effect is built as doubles,
// scaled and written as WAV, while a song is read completely into voices, instruments and pattern
// grids before its XM bytes are laid out. Drawn steps sample Wave at a running phase, and
// instruments come from Synthesise as finished 16-bit samples. Any error in the input ends the
// program through Fail, so the parsers go on without an error path. Noise uses fixed seeds, which
// lets the same sources give the same sounds again.
constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 22050;
// Effects sit at the songs' loudness (RMS), and their peaks stay low enough that
// a few of them over a song's loudest moment still fit under full scale.
constexpr double kEffectLoudness = 0.089;  // RMS, -21 dBFS
constexpr double kEffectCeiling = 0.16;    // peak, -16 dBFS
constexpr int kSampleRate = 16726;  // XM plays C-4 at 8363 Hz; relative note +12 doubles it
// 16726 / 64 is about 261.3 Hz, middle C. A whole number of samples per cycle lets the melodic
// instruments take their phase from the sample index alone.
constexpr int kCycle = 64;          // samples per cycle of C-4 at kSampleRate
constexpr int kRows = 64;

// Does not return, so code after a failed check may rely on what the check established. It exits
// with status 1; main keeps 2 for wrong usage. Sounds written before the failure stay on disk.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "make_sounds: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

// The phase counts cycles, not radians, and only its fraction matters, so callers can let it grow:
// 3.25 reads the same point as 0.25. Noise ignores the phase and draws a new value from the
// caller's generator for each sample.
double Wave(const std::string& wave, double phase, std::mt19937& noise) {
    double p = phase - std::floor(phase);
    if (wave == "sine") return std::sin(2 * kPi * p);
    if (wave == "square") return p < 0.5 ? 0.8 : -0.8;
    // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back: at 0.75 it is 3 - 3 =
    // 0.
    if (wave == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "noise") return std::uniform_real_distribution<double>(-1, 1)(noise);
    return 0;
}

// Levels the whole effect with one gain, so the volumes in the effect list only set the steps'
// balance within an effect, not how loud the file ends up.
void WriteWav(const std::string& path, const std::vector<double>& samples) {
    double peak = 0, power = 0;
    for (double s : samples) peak = std::max(peak, std::fabs(s)), power += s * s;
    double rms = samples.empty() ? 0 : std::sqrt(power / samples.size());
    // As loud as the songs, unless that would lift the peak above the ceiling.
    double gain = peak > 0 ? std::min(kEffectLoudness / rms, kEffectCeiling / peak) : 0;
    std::vector<int16_t> pcm;
    for (double s : samples) pcm.push_back(static_cast<int16_t>(std::lround(s * gain * 32767)));
    std::ofstream out(path, std::ios::binary);
    // Writes the low bytes first, as WAV wants, whatever the byte order of the machine.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; i++) out.put(static_cast<char>(v >> (8 * i)));
    };
    uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 8 + 16 for the format chunk and
    // 8 for the data header make 36, plus the samples.
    put(36 + data, 4);
    out << "WAVEfmt ";
    // Format chunk: 16 bytes long, PCM, one channel, the rate, bytes per second, 2 bytes per
    // frame, 16 bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(kEffectRate, 4), put(kEffectRate * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(data, 4);
    for (int16_t s : pcm) put(static_cast<uint16_t>(s), 2);
}

void MakeEffects(const std::string& source, const std::string& output) {
    std::ifstream in(source);
    if (!in) Fail(source, "cannot read");
    std::string line, name;
    std::vector<double> samples;
    // One generator serves the whole list, so adding or lengthening a noise step changes the noise
    // in the effects after it.
    std::mt19937 noise(7);
    int number = 0;
    auto finish = [&] {
        // The first effect line has no effect before it to write.
        if (name.empty()) return;
        // A few milliseconds of fade at the end keeps the last step from clicking.
        for (size_t i = 0; i < samples.size() && i < 64; i++) samples[samples.size() - 1 - i] *= i / 64.0;
        WriteWav(output + "/" + name, samples);
        samples.clear();
    };
    while (std::getline(in, line)) {
        number++;
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        std::string where = source + ":" + std::to_string(number);
        if (verb == "effect") {
            // The previous effect must be written before its name is overwritten; finish also
            // empties the samples for the new one.
            finish();
            std::getline(words >> std::ws, name);
            continue;
        }
        if (name.empty()) Fail(where, "step before any effect");
        if (verb == "rest") {
            double seconds = 0;
            words >> seconds;
            samples.insert(samples.end(), static_cast<size_t>(seconds * kEffectRate), 0.0);
            continue;
        }
        double from, to, seconds, volume, vibratoRate = 0, vibratoDepth = 0;
        // All four numbers are required even for noise, where the two frequencies do not change
        // what is heard.
        if (!(words >> from >> to >> seconds >> volume)) Fail(where, "bad step");
        bool fade = false;
        for (std::string option; words >> option;) {
            if (option == "fade") fade = true;
            else if (option == "vibrato") words >> vibratoRate >> vibratoDepth;
            else Fail(where, "unknown option " + option);
        }
        size_t count = static_cast<size_t>(seconds * kEffectRate);
        // The phase is summed sample by sample rather than computed from the time, so a sweep or
        // vibrato bends the pitch without a jump in the wave. It starts from 0 in each step.
        double phase = 0;
        for (size_t i = 0; i < count; i++) {
            double t = static_cast<double>(i) / count;
            // Sweeps by equal ratios, which the ear hears as an even glide: from 200 to 800 Hz,
            // halfway gives 200 * 4^0.5 = 400, not 500. FROM_HZ must not be zero, and both need
            // the same sign.
            double frequency = from * std::pow(to / from, t);
            frequency *= 1 + vibratoDepth * std::sin(2 * kPi * vibratoRate * i / kEffectRate);
            phase += frequency / kEffectRate;
            // A 4 ms ramp, about 88 samples, lets each step start from silence; without it a
            // square or triangle would begin with a jump.
            double attack = std::min(1.0, i / (0.004 * kEffectRate));
            double envelope = attack * (fade ? (1 - t) * (1 - t) : 1);
            samples.push_back(volume * envelope * Wave(verb, phase, noise));
        }
    }
    // No further effect line follows the last effect, so it is written here.
    finish();
}

// Instruments: one sample each, sounding C-4 (melodic) or a drum, decaying to silence.
struct Instrument {
    std::string name;
    std::vector<int16_t> sample;
};

// Returns an empty sample for an unknown kind, which MakeSong takes as the error. The generator
// starts afresh on each call, so a drum sounds the same whichever instruments were made before it.
std::vector<int16_t> Synthesise(const std::string& kind) {
    std::mt19937 noise(11);
    std::vector<double> s;
    // Hands the voice both the time in seconds, for decays, and the sample index, for an exact
    // phase.
    auto add = [&](double seconds, auto voice) {
        size_t count = static_cast<size_t>(seconds * kSampleRate);
        for (size_t i = 0; i < count; i++) s.push_back(voice(static_cast<double>(i) / kSampleRate, i));
    };
    if (kind == "pluck" || kind == "bell" || kind == "bass") {
        add(1.6, [&](double t, size_t i) {
            // Taking the index modulo 64 repeats the cycle exactly, with no rounding drift over
            // the 1.6 seconds.
            double p = static_cast<double>(i % kCycle) / kCycle;
            double v;
            if (kind == "pluck")  // a soft pulse, brighter at the start
                v = (p < 0.3 ? 0.6 : -0.6) * std::exp(-t * 6) + std::sin(2 * kPi * p) * 0.5;
            else if (kind == "bell")
                v = std::sin(2 * kPi * p) + 0.35 * std::sin(4 * kPi * p) * std::exp(-t * 4) + 0.15 * std::sin(6 * kPi * p);
            else  // bass: a rounded triangle with a little bite
                v = (p < 0.5 ? 4 * p - 1 : 3 - 4 * p) + 0.3 * std::sin(4 * kPi * p) * std::exp(-t * 8);
            double attack = std::min(1.0, t / 0.004);
            // The bass decays more slowly than the others. At 1.6 seconds this factor is down to
            // about 3% for the bass and 1% for pluck and bell; the short fade after synthesis
            // takes the rest to zero.
            return v * attack * std::exp(-t * (kind == "bass" ? 2.2 : 2.8)) * 0.8;
        });
    } else if (kind == "kick") {
        double phase = 0;
        add(0.25, [&](double t, size_t) {
            // The pitch drops from 165 Hz at the start to about 51 Hz after 0.1 seconds, which
            // makes the thump. As the frequency changes, the phase has to be summed and kept
            // between calls.
            phase += (45 + 120 * std::exp(-t * 30)) / kSampleRate;
            return std::sin(2 * kPi * phase) * std::exp(-t * 14);
        });
    } else if (kind == "snare") {
        add(0.2, [&](double t, size_t) {
            double n = std::uniform_real_distribution<double>(-1, 1)(noise);
            return (0.7 * n + 0.4 * std::sin(2 * kPi * 190 * t)) * std::exp(-t * 22);
        });
    } else if (kind == "hat") {
        double last = 0;
        add(0.06, [&](double t, size_t) {
            double n = std::uniform_real_distribution<double>(-1, 1)(noise);
            double high = n - last;  // a crude high-pass: hats are all hiss
            last = n;
            return 0.5 * high * std::exp(-t * 70);
        });
    } else {
        return {};
    }
    for (size_t i = 0; i < s.size() && i < 32; i++) s[s.size() - 1 - i] *= i / 32.0;
    std::vector<int16_t> pcm;
    // The snare's parts can add up to slightly over 1 (0.7 + 0.4), and without the clamp its peak
    // level would depend on the noise. Full level maps to 30000, below the 16-bit limit of 32767.
    for (double v : s) pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 30000)));
    return pcm;
}

// One channel's entry for one row, in XM's own numbers. Zero in a field means nothing there; notes
// run from 1 to 96 and 97 is key off. A volume from 0 to 64 is stored as 0x10 to 0x50.
struct Cell {
    uint8_t note = 0, instrument = 0, volume = 0;
};

struct Voice {
    std::string name;
    // Counted from 1, as XM does, because 0 in a cell means no instrument.
    int instrument;
    int volume;
};

// Turns a name into XM's number, where C0 is 1: C5 gives 1 + 60 + 0 = 61 and F#3 gives 1 + 36 + 6
// = 43. Only capital letters and sharps are known, so a flat has to be written as the sharp below
// it.
int NoteNumber(const std::string& text, const std::string& where) {
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    auto step = steps.find(text.empty() ? '?' : text[0]);
    if (step == steps.end()) Fail(where, "bad note " + text);
    size_t at = 1;
    int semitone = step->second;
    if (at < text.size() && text[at] == '#') semitone++, at++;
    // Exactly one character, the octave digit, must be left after the letter and the sharp. The
    // length is tested first so that the digit is there to read.
    if (at + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) Fail(where, "bad note " + text);
    int note = 1 + (text[at] - '0') * 12 + semitone;
    // B7 is the highest note, 96. C8 would come out as 97, which XM reads as key off.
    if (note < 1 || note > 96) Fail(where, "note out of range " + text);
    return note;
}

// The score is order dependent: voices come before the patterns, whose grids are sized by the
// voices known so far, and patterns come before the order lines that name them. Nothing is written
// until the whole score has been read.
void MakeSong(const std::string& source, const std::string& output) {
    std::ifstream in(source);
    if (!in) Fail(source, "cannot read");
    std::string line, song = "song";
    int speed = 6, bpm = 125, number = 0;
    std::vector<Voice> voices;
    std::vector<Instrument> instruments;
    std::map<std::string, std::vector<std::vector<Cell>>> patterns;  // [voice][row]
    std::vector<std::string> patternNames, order;
    // Gives an instrument's number, counted from 1, and synthesises it on first use. Voices naming
    // the same kind share one instrument, and drum tokens can add one that no voice line names.
    auto instrumentFor = [&](const std::string& kind, const std::string& where) {
        for (size_t i = 0; i < instruments.size(); i++)
            if (instruments[i].name == kind) return static_cast<int>(i) + 1;
        std::vector<int16_t> sample = Synthesise(kind);
        if (sample.empty()) Fail(where, "unknown instrument " + kind);
        instruments.push_back({kind, sample});
        return static_cast<int>(instruments.size());
    };
    while (std::getline(in, line)) {
        number++;
        std::string where = source + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        if (verb == "song") words >> song;
        else if (verb == "speed") words >> speed;
        else if (verb == "bpm") words >> bpm;
        else if (verb == "voice") {
            Voice voice;
            std::string kind;
            if (!(words >> voice.name >> kind >> voice.volume)) Fail(where, "bad voice");
            voice.instrument = instrumentFor(kind, where);
            voices.push_back(voice);
        } else if (verb == "order") {
            for (std::string name; words >> name;) {
                if (!patterns.count(name)) Fail(where, "no pattern " + name);
                order.push_back(name);
            }
        } else if (verb == "pattern") {
            std::string name;
            words >> name;
            // The reference stays good while more patterns are added, as a std::map does not move
            // its entries.
            auto& grid = patterns[name];
            // The map sorts by name, so this list keeps the order of the file; a pattern's place
            // in it is its number in the XM.
            patternNames.push_back(name);
            // Begins with empty cells, so a voice the pattern does not mention adds nothing in its
            // 64 rows.
            grid.assign(voices.size(), std::vector<Cell>(kRows));
            while (std::getline(in, line) && line != "end") {
                number++;
                where = source + ":" + std::to_string(number);
                std::istringstream tokens(line);
                std::string voiceName;
                if (!(tokens >> voiceName) || voiceName[0] == '#') continue;
                size_t v = 0;
                while (v < voices.size() && voices[v].name != voiceName) v++;
                if (v == voices.size()) Fail(where, "no voice " + voiceName);
                // Each token writes its event in the first of its rows and leaves the others
                // empty. With C5:4 -:4 r:56, row 0 gets note 61, row 4 stays empty, row 8 gets the
                // key off, and the total is 64.
                int row = 0;
                for (std::string token; tokens >> token;) {
                    size_t colon = token.find(':');
                    if (colon == std::string::npos) Fail(where, "token needs :ROWS " + token);
                    std::string note = token.substr(0, colon);
                    int rows = std::stoi(token.substr(colon + 1));
                    if (row + rows > kRows) Fail(where, "more than 64 rows");
                    Cell& cell = grid[v][row];
                    if (note == "r") {
                        cell.note = 97;
                    } else if (note == "K" || note == "S" || note == "H") {
                        // 49 is C4, the pitch the samples are made at, so drums play unshifted.
                        // They bypass the voice's own instrument but keep its volume.
                        cell.note = 49;
                        cell.instrument = static_cast<uint8_t>(
                            instrumentFor(note == "K" ? "kick" : note == "S" ? "snare" : "hat", where));
                        cell.volume = static_cast<uint8_t>(0x10 + voices[v].volume);
                    } else if (note != "-") {
                        cell.note = static_cast<uint8_t>(NoteNumber(note, where));
                        cell.instrument = static_cast<uint8_t>(voices[v].instrument);
                        cell.volume = static_cast<uint8_t>(0x10 + voices[v].volume);
                    }
                    row += rows;
                }
                // A short line is an error rather than padded with silence, so a miscounted length
                // shows up at once.
                if (row != kRows) Fail(where, "voice " + voiceName + " has " + std::to_string(row) + " rows, not 64");
            }
        } else {
            Fail(where, "unknown line " + verb);
        }
    }
    if (order.empty()) Fail(source, "no order");

    std::string xm;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; i++) xm += static_cast<char>(v >> (8 * i));
    };
    // XM's text fields have fixed widths: longer text is cut and shorter text is filled with zero
    // bytes.
    auto text = [&](const std::string& s, size_t size) {
        std::string padded = s.substr(0, size);
        padded.resize(size, '\0');
        xm += padded;
    };
    text("Extended Module: ", 17);
    text(song, 20);
    xm += '\x1a';
    text("moxtrel make_sounds", 20);
    put(0x0104, 2);
    // The header size counts from this field: 4 bytes for itself, eight 2-byte fields and the
    // 256-byte order table make 276.
    put(276, 4);
    put(static_cast<uint32_t>(order.size()), 2);
    put(0, 2);  // restart at the beginning
    put(static_cast<uint32_t>(voices.size()), 2);
    put(static_cast<uint32_t>(patternNames.size()), 2);
    put(static_cast<uint32_t>(instruments.size()), 2);
    put(1, 2);  // linear frequencies
    put(static_cast<uint32_t>(speed), 2);
    put(static_cast<uint32_t>(bpm), 2);
    // The table takes 256 bytes however short the song is; the order count in the header says how
    // many of them are played.
    std::string table(256, '\0');
    for (size_t i = 0; i < order.size(); i++)
        for (size_t p = 0; p < patternNames.size(); p++)
            if (patternNames[p] == order[i]) table[i] = static_cast<char>(p);
    xm += table;
    // Must go through the patterns in the same order as the numbers put in the table.
    for (const auto& name : patternNames) {
        const auto& grid = patterns[name];
        // Pattern header size: 4 for this field, 1 for the packing type, 2 for the rows and 2 for
        // the data size.
        put(9, 4);
        put(0, 1);
        put(kRows, 2);
        put(static_cast<uint32_t>(kRows * voices.size() * 5), 2);
        // The file holds all channels of row 0, then of row 1, while the grid is kept by voice
        // first, hence the swapped indices.
        for (int row = 0; row < kRows; row++)
            for (size_t v = 0; v < voices.size(); v++) {
                const Cell& cell = grid[v][row];
                // Note, instrument, volume, effect and effect parameter. A set top bit in the
                // first byte would mark a packed cell; notes stop at 97, so each cell is read as
                // five plain bytes.
                put(cell.note, 1), put(cell.instrument, 1), put(cell.volume, 1), put(0, 1), put(0, 1);
            }
    }
    for (const auto& instrument : instruments) {
        // Instrument header size: 29 bytes up to the sample count, then 4 + 96 + 96 + 14 + 2 + 22
        // = 234, together 263.
        put(263, 4);
        text(instrument.name, 22);
        put(0, 1);
        put(1, 2);
        // Size of the sample header, which runs from the length field to the second copy of the
        // name.
        put(40, 4);
        xm += std::string(96, '\0');   // every note plays sample 0
        xm += std::string(96, '\0');   // no envelopes: the samples decay by themselves
        xm += std::string(14, '\0');   // envelope counts, points, types and vibrato
        put(0, 2);                     // fadeout
        xm += std::string(22, '\0');
        // The length is in bytes, two for each sample value.
        put(static_cast<uint32_t>(instrument.sample.size() * 2), 4);
        put(0, 4), put(0, 4);          // no loop
        // Full volume and no fine tuning; the loudness comes from the volumes in the cells.
        put(64, 1), put(0, 1);
        put(0x10, 1);                  // 16-bit
        put(128, 1);
        put(12, 1);                    // relative note: the sample is at twice 8363 Hz
        put(0, 1);
        text(instrument.name, 22);
        // XM stores each value as the difference from the one before, starting from 0. A large
        // jump wraps in 16 bits: from -30000 to 30000 is 60000, stored as -5536, and the player's
        // 16-bit sum wraps back to 30000.
        int16_t previous = 0;
        for (int16_t s : instrument.sample) {
            put(static_cast<uint16_t>(static_cast<int16_t>(s - previous)), 2);
            previous = s;
        }
    }
    // The file is named after the song line, not the score file, so scores made into one directory
    // need different names.
    std::ofstream(output + "/" + song + ".xm", std::ios::binary) << xm;
}
}  // namespace

// The effect list is required, but scores may be left out. The output directory is the first
// argument on the command line and the second parameter of both makers.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR effects.txt SONG.score...\n");
        return 2;
    }
    MakeEffects(argv[2], argv[1]);
    for (int i = 3; i < argc; i++) MakeSong(argv[i], argv[1]);
    return 0;
}
