// The debug log: a plain trace of the game's file work for level makers.
// Every function here reads only Game.DebugLog (no log open: nothing is
// written) and changes no field of the record.
#pragma once
#include <cstdint>

// The text, then a line end when lineEnd is 1.
void LogText(const char* text, int32_t lineEnd);
// The number in decimal, then a line end when lineEnd is 1.
void LogNumber(int32_t value, int32_t lineEnd);
// One line: the name, " = ", the number.
void LogValue(const char* name, int32_t value);
