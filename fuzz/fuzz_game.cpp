// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz/fuzz_game.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/game_state.h"
#include "core/strings.h"
#include "gfx/surface.h"
#include "tests/support/support.h"

namespace {
// A failing input ends the run without removing its program folder, so each
// folder names the process that made it, and a run first removes the folders
// of runs that have ended.
constexpr const char* kOwnerFile = "fuzz-run.pid";

void RemoveEndedRuns(const std::filesystem::path& temporary) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
        std::ifstream owner(entry.path() / kOwnerFile);
        pid_t pid = 0;
        if (owner >> pid && pid > 0 && kill(pid, 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), error);
    }
}

struct RunFolder {
    RunFolder() {
        std::ofstream(folder / kOwnerFile) << getpid();
        RemoveEndedRuns(std::filesystem::temp_directory_path());
    }
    TempFolder folder;
};

TempFolder& Folder() {
    static RunFolder run;
    return run.folder;
}
}  // namespace

const std::string& ProgramFolder() { return Folder().path(); }

std::string InProgramFolder(const std::string& relative) { return Folder() / relative; }

void FreshGame() {
    // The last input's files are closed before the leak check at the end of the run.
    static const bool closesAtExit = std::atexit([] { ResetGame(); }) == 0;
    (void)closesAtExit;
    ResetGame();
    UseProgramFolder(Folder());
}

void FreshGameWithBackBuffer() {
    FreshGame();
    AllocatePixels(Game.BackBuffer);
}

void WriteInput(const std::string& hostPath, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WritePackInput(const std::string& name, const uint8_t* data, size_t size) {
    CopyText(Game.PackFolder, Game.ProgramFolder);
    AppendText(Game.PackFolder, "levs\\Pack\\");
    WriteInput(InProgramFolder("levs/Pack/" + name), data, size);
}

void Finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::abort();
}
