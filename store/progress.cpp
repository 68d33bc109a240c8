// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/progress.h"

#include <cstdio>

#include "core/game_state.h"
#include "core/strings.h"
#include "platform/api/crt.h"
#include "store/debug_log.h"
#include "store/text_file.h"

namespace {
// Empty, and false, without a pack folder (no pack was found) or when the
// path would not fit: then no progress file is read or written anywhere.
bool ProgressPath(char (&path)[sizeof(GameState::LineBuffer)]) {
    CopyPath(path, Game.PackFolder);
    return AppendPath(path, "inc.val");
}
}  // namespace

bool FileExists(const char* path) {
    FILE* file = ce::fopen(path, "rt");
    if (!file) return false;
    ce::fclose(file);
    return true;
}

void ReadProgress() {
    // The path stays apart from LineBuffer, which the read overwrites, so the
    // second existence test asks about the same file.
    char path[sizeof(Game.LineBuffer)];
    ProgressPath(path);
    if (FileExists(path)) {
        FILE* file = ce::fopen(path, "rt");
        ReadLine(file);
        LogText(">Tempstr2", 1);
        LogText(Game.LineBuffer, 1);
        if (file) ce::fclose(file);
        Game.Levtop = ReadNumber(Game.LineBuffer);
        LogValue("Levtop", Game.Levtop);
    }
    if (!FileExists(path)) {
        Game.Levtop = 1;
        WriteProgress();
    }
}

void WriteProgress() {
    char path[sizeof(Game.LineBuffer)];
    if (!ProgressPath(path)) return;
    FILE* file = BeginReplace(path, kProgressNotKept);
    if (!file) return;
    LogValue("Levtop", Game.Levtop);
    ce::fprintf(file, "%d", Game.Levtop);
    FinishReplace(file, path, kProgressNotKept);
}
