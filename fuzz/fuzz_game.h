// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the fuzz targets share: a program folder of their own for the whole
// run, and a fresh GameState on the headless back end for every input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The run's program folder (a host path); made on the first call.
const std::string& ProgramFolder();
// A host path inside the program folder, such as "levs/MyLevels/Editmode.txt".
std::string InProgramFolder(const std::string& relative);

// A fresh GameState whose paths and debug log point into the program folder,
// as start-up leaves them when there is no display: no pictures, no sound.
void FreshGame();
// Also gives the game its back buffer, for the routines that draw.
void FreshGameWithBackBuffer();

void WriteInput(const std::string& hostPath, const uint8_t* data, size_t size);
// Makes a pack "Pack" the game's PackFolder and writes the input there as its file name.
void WritePackInput(const std::string& name, const uint8_t* data, size_t size);
// Stops the run with a finding that the sanitizers cannot see for themselves.
[[noreturn]] void Finding(const std::string& what);
