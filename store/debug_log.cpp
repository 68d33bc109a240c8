// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/debug_log.h"

#include <cstdio>
#include <string>

#include "core/game_state.h"
#include "core/strings.h"
#include "platform/api/crt.h"
#include "platform/api/failure.h"
#include "store/text_file.h"

namespace {
// A log that cannot be written is given up, like one that could not be
// opened: the game goes on without it, and says so once.
void GiveUpDebugLog() {
    std::string reason = FailureReason("not written, the log stops here");
    ce::fclose(Game.DebugLog);
    Game.DebugLog = nullptr;
    char path[256];
    DebugLogPath(path);
    ReportFileProblem(path, reason.c_str());
}
}  // namespace

void DebugLogPath(char (&path)[256]) {
    CopyPath(path, Game.ProgramFolder);
    AppendPath(path, "debuglog.txt");
}

void LogText(const char* text, int32_t lineEnd) {
    if (!Game.DebugLog) return;
    bool written = ce::fputs(text, Game.DebugLog) != EOF;
    if (written && lineEnd == 1) written = ce::fputs("\n", Game.DebugLog) != EOF;
    if (!written) GiveUpDebugLog();
}

void LogNumber(int32_t value, int32_t lineEnd) {
    char number[12];
    std::snprintf(number, sizeof(number), "%d", value);
    LogText(number, lineEnd);
}

void LogValue(const char* name, int32_t value) {
    LogText(name, 0);
    LogText(" = ", 0);
    LogNumber(value, 1);
}

void CloseDebugLog() {
    if (!Game.DebugLog) return;
    if (ce::fclose(Game.DebugLog) != 0) {
        char path[256];
        DebugLogPath(path);
        ReportFileProblem(path, FailureReason("not written whole").c_str());
    }
    Game.DebugLog = nullptr;
}
