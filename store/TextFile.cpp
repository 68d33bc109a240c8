/*
 * Reads lines and their numbers, and replaces files by way of a temporary one. ReadLine fills
 * Game.LineBuffer, which the next call overwrites. FinishReplace needs the path given to
 * BeginReplace, as both derive the ".tmp" name from it.
 */
#include "TextFile.h"

#include <climits>
#include <cstring>
#include <string>

#include "core/GameState.h"
#include "platform/crt.h"

bool ReadLine(FILE* file) {
    // Emptied first, so a null file leaves no earlier line behind.
    Game.LineBuffer[0] = 0;
    return file && std::fgets(Game.LineBuffer, sizeof(Game.LineBuffer), file) != nullptr;
}

int32_t ReadNumber(const char* text) {
    while (*text == ' ' || *text == '\t') text++;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; text++) {
        value = value * 10 + (*text - '0');
        // One past INT32_MAX, so that a minus sign still reaches -2147483648; unsigned, it is
        // clamped to 2147483647.
        if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;  // numbers beyond 32 bits stop at its edge
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<int32_t>(value);
}

bool IsCurrentLayout(const char* firstLine) {
    return std::strlen(firstLine) >= 10 && std::strncmp(firstLine + 1, "uffFormat", 9) == 0;
}

namespace {
std::string TemporaryName(const char* path) { return std::string(path) + ".tmp"; }
}  // namespace

// An empty path (one refused as too long, or without its folder) names no file.
FILE* BeginReplace(const char* path) { return path[0] ? ce::fopen(TemporaryName(path).c_str(), "wt") : nullptr; }

bool FinishReplace(FILE* file, const char* path) {
    bool written = std::ferror(file) == 0;
    // The close comes first in the condition, so it happens even after a write error.
    written = std::fclose(file) == 0 && written;
    std::string temporary = TemporaryName(path);
    if (written && ce::rename(temporary.c_str(), path) == 0) return true;
    ce::remove(temporary.c_str());
    return false;
}
