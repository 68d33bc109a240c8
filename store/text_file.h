// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every reader and writer of the game's text files shares.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Reads the next line into Game.LineBuffer (at most 199 characters, line end
// included); at the end of the file, or without a file, it reads as an empty
// line. False at the end. LineBuffer is the only field it writes.
bool ReadLine(FILE* file);
// Leading blanks, an optional sign and digits; no digits give 0. Touches no field.
int32_t ReadNumber(const char* text);
// True when characters 2 to 10 of a first line are those of "RuffFormat".
// Touches no field.
bool IsCurrentLayout(const char* firstLine);

// Files are replaced whole: written under a temporary name in the same
// folder and renamed over the old file only when every byte is written, so a
// full disk or a crash never leaves a file half written. A file that cannot
// be written is said in the debug log and to the player, with what it means
// for them (the outcome, when given), and the game goes on. Neither touches a
// field (but DebugLog, as LogText does).
FILE* BeginReplace(const char* path, const char* outcome = nullptr);
// Outcomes that mean the same loss for the player, told once a run (from the
// scan at start-up on): the index made but not kept, a progress file not written.
extern const char* const kIndexNotKept;
extern const char* const kProgressNotKept;
// The scan at start-up begins a run: a loss of progress is told afresh.
void ForgetProgressLossTold();
// Closes the stream and puts the new file in place; false (old file kept) when writing failed.
bool FinishReplace(FILE* file, const char* path, const char* outcome = nullptr);

// "what (why)": what failed, with the reason the file calls gave. Touches no field.
std::string FailureReason(const char* what);
