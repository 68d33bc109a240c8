/*
 * Gives fuzz targets a clean game for each input. FreshGame resets the game state and points it at
 * one temporary folder, made on first use and shared by the whole run, so files written for an
 * earlier input stay there until overwritten. WriteInput puts the bytes on disk, and Finding
 * prints a message and aborts, which ends the run as a crash.
 */
#include "FuzzGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/GameState.h"
#include "support/Support.h"

namespace {
TempFolder& Folder() {
    static TempFolder folder;
    return folder;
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

void Finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::abort();
}
