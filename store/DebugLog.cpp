/*
 * Numbers and named values become text and pass through LogText, the one function that touches the
 * log.
 */
#include "DebugLog.h"

#include <cstdio>

#include "core/GameState.h"

void LogText(const char* text, int32_t lineEnd) {
    if (!Game.DebugLog) return;
    std::fputs(text, Game.DebugLog);
    if (lineEnd == 1) std::fputs("\n", Game.DebugLog);
}

void LogNumber(int32_t value, int32_t lineEnd) {
    // Eleven characters for -2147483648, and the terminating zero.
    char number[12];
    std::snprintf(number, sizeof(number), "%d", value);
    LogText(number, lineEnd);
}

void LogValue(const char* name, int32_t value) {
    LogText(name, 0);
    LogText(" = ", 0);
    LogNumber(value, 1);
}
