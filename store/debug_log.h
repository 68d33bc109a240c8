// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The debug log: a plain trace of the game's file work for level makers.
// The writers read Game.DebugLog (no log open: nothing is written); a log that
// cannot be written is closed and Game.DebugLog emptied, with a line on the
// host's error output, and the game goes on. No other field changes.
#pragma once
#include <cstdint>

// The text, then a line end when lineEnd is 1.
void LogText(const char* text, int32_t lineEnd);
// The number in decimal, then a line end when lineEnd is 1.
void LogNumber(int32_t value, int32_t lineEnd);
// One line: the name, " = ", the number.
void LogValue(const char* name, int32_t value);

// Reads ProgramFolder: the log's path beside the program.
void DebugLogPath(char (&path)[256]);
// Closes the log at shut-down and empties Game.DebugLog; a last part that
// cannot be written is said on the host's error output.
void CloseDebugLog();
