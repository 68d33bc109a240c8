// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/text_file.h"

#include <climits>
#include <cstring>
#include <string>
#include <utility>

#include "core/game_state.h"
#include "platform/api/crt.h"
#include "platform/api/failure.h"
#include "store/debug_log.h"

bool ReadLine(FILE* file) {
    // fgets leaves the buffer untouched at the end of a file, so without this a caller would see
    // the previous line again.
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
        // The stop is one above INT32_MAX, so that "-2147483648" keeps its full size until the
        // sign is applied. Stopping at every digit also keeps the next multiplication by 10 well
        // within 64 bits, however long the number is.
        if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;  // numbers beyond 32 bits stop at its edge
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<int32_t>(value);
}

bool IsCurrentLayout(const char* firstLine) {
    // The first character is not compared, so any will do. The length test comes first because
    // firstLine + 1 would lie beyond the end of an empty string.
    return std::strlen(firstLine) >= 10 && std::strncmp(firstLine + 1, "uffFormat", 9) == 0;
}

const char* const kIndexNotKept = "the packs are shown all the same, but no progress will be kept";
const char* const kProgressNotKept = "no progress will be kept";

namespace {
std::string TemporaryName(const char* path) { return std::string(path) + ".tmp"; }

bool progressLossTold = false;

// Compares addresses, not text: a caller has to pass one of the two constants themselves for its
// loss to be told only once.
bool LosesProgress(const char* outcome) { return outcome == kIndexNotKept || outcome == kProgressNotKept; }

// One log line, the path, " : " and the reason; the player is told the same, and the outcome.
void ReportNotWritten(const char* path, const char* outcome) {
    std::string reason = FailureReason("not written");
    LogText(path, 0);
    LogText(" : ", 0);
    LogText(reason.c_str(), 1);
    // The exchange runs only for a loss of progress, so other outcomes neither set the flag nor
    // are silenced by it. Later losses still reach the log above.
    if (LosesProgress(outcome) && std::exchange(progressLossTold, true)) return;
    if (outcome) reason += std::string(": ") + outcome;
    ReportFileProblem(path, reason.c_str());
}
}  // namespace

// An empty path (one refused as too long, or without its folder) names no file.
FILE* BeginReplace(const char* path, const char* outcome) {
    FILE* file = path[0] ? ce::fopen(TemporaryName(path).c_str(), "wt") : nullptr;
    if (!file && path[0]) ReportNotWritten(path, outcome);
    return file;
}

bool FinishReplace(FILE* file, const char* path, const char* outcome) {
    bool written = ce::ferror(file) == 0;
    // fclose stands first so that the stream is closed even after a failed write. Its own result
    // counts too, since buffered text may be written only now.
    written = ce::fclose(file) == 0 && written;
    std::string temporary = TemporaryName(path);
    if (written && ce::rename(temporary.c_str(), path) == 0) return true;
    // Reported before the temporary file is removed, so that the reason is asked for before
    // another file call is made.
    ReportNotWritten(path, outcome);
    ce::remove(temporary.c_str());
    return false;
}

std::string FailureReason(const char* what) { return std::string(what) + " (" + ce::LastError() + ")"; }

void ForgetProgressLossTold() { progressLossTold = false; }
