// The debug log: a plain trace of the game's file work for level makers.
#pragma once
#include <cstdint>

void LogText(const char* text, int32_t lineEnd);
void LogNumber(int32_t value, int32_t lineEnd);
// One line: the name, " = ", the number.
void LogValue(const char* name, int32_t value);
