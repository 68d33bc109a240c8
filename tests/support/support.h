// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared helpers of the tests: a fresh game state, temporary folders and
// headless runs of the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A fresh GameState on the headless back end with no keys down.
void ResetGame();

// A folder that is removed again when the value goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Gives a program folder the shipped sounds (audio/), so that start-up succeeds.
void AddSounds(const TempFolder& folder);

// Starts the game's paths and debug log in this program folder, as start-up does.
void UseProgramFolder(const TempFolder& folder);
// The debug log so far (it stays open).
std::string LogSoFar(const TempFolder& folder);
// A host path as the game writes it.
std::string PhonePath(const std::string& hostPath);

void WriteFile(const std::string& path, const std::string& text);
// A BMP file in memory: pixels given as 0xRRGGBB rows from the top (palette
// indices for 8 and 4 bits).
std::string MakeBmp(int width, int height, const std::vector<uint32_t>& rgb, int bits = 24, bool topDown = false,
                    std::vector<uint32_t> palette = {});
std::string ReadFile(const std::string& path);

struct RunResult {
    int exitCode;
    std::string errors;
};
// Runs the program with these arguments; standard error is kept.
RunResult RunMoxtrel(const std::vector<std::string>& args);

// One numeric field of a trace line or state object.
long JsonNumber(const std::string& json, const std::string& name);
// One array or string field, as written (for example ["jump.wav"]).
std::string JsonRaw(const std::string& json, const std::string& name);
std::vector<std::string> ReadLines(const std::string& path);
