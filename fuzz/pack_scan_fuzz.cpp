// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A generated levs folder through the discovery scan and then what the pack
// chooser reads of every pack: its level list, its logo, its progress and its
// first level. The index must give back, for every level it counts, a level
// file inside levs; the game may write only its own files, each in its place.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "core/game_state.h"
#include "frontend/finding_levels.h"
#include "fuzz/fuzz_game.h"
#include "fuzz/pack_input.h"
#include "gfx/pack_logo.h"
#include "gfx/picture.h"
#include "platform/services/paths.h"
#include "store/level_file.h"
#include "store/level_index.h"
#include "store/progress.h"

namespace {
namespace fs = std::filesystem;

// Enough levels of a pack to see its list read back in order.
constexpr int32_t kSlotsLookedUp = 4;
// Far longer than any input takes. A FIFO or device opened as a file blocks
// the game for good; here libFuzzer's timer breaks the wait after a few
// seconds and the open fails, so the time is what shows it.
constexpr auto kLongestWait = std::chrono::seconds(2);

// The host path of a path the game built, made plain, if it lies inside levs.
bool InsideLevs(const char* phonePath, fs::path& host) {
    host = fs::path(paths::ToHost(phonePath)).lexically_normal();
    fs::path levs = fs::path(InProgramFolder("levs")).lexically_normal();
    auto [end, rest] = std::mismatch(levs.begin(), levs.end(), host.begin(), host.end());
    return end == levs.end() && rest != host.end() && !rest->empty();
}

const char* TypeName(fs::file_type type) {
    switch (type) {
        case fs::file_type::not_found: return "no such file";
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::regular: return "a file";
        default: return "a special file";
    }
}

void CheckLevelPath(int32_t pack, int32_t slot) {
    fs::path host;
    std::string where = "pack " + std::to_string(pack) + " slot " + std::to_string(slot) + ": ";
    if (!InsideLevs(Game.LevelPath, host)) Finding(where + "level path outside levs: '" + Game.LevelPath + "'");
    std::error_code error;
    fs::file_type type = fs::status(host, error).type();
    if (type != fs::file_type::regular)
        Finding(where + "index gives no level file: '" + Game.LevelPath + "' (" + TypeName(type) + ")");
}

// Every entry below a folder, by its path relative to it; links are not followed.
std::set<std::string> EntriesBelow(const fs::path& folder) {
    std::set<std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.insert(fs::relative(it->path(), folder, error).string());
    return entries;
}

// What the game may add to a program folder: the debug log beside the
// program, the index in levs, and each pack's progress file in the pack's
// own folder; each also under its replacement's name while it is written.
bool MayWrite(const std::string& entry, const std::set<fs::path>& progressFiles) {
    std::string name = entry;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) name.resize(name.size() - 4);
    if (name == "debuglog.txt" || name == "levs/LevelList.txt") return true;
    std::error_code error;
    return progressFiles.count(fs::weakly_canonical(fs::path(ProgramFolder()) / name, error)) > 0;
}

void CheckWrites(const std::set<std::string>& before, const std::set<fs::path>& progressFiles) {
    for (const auto& entry : EntriesBelow(ProgramFolder()))
        if (!before.count(entry) && !MayWrite(entry, progressFiles))
            Finding("a file written where none belongs: '" + entry + "'");
}

// A pack's folder must be a folder in levs; its progress file may be written there.
void CheckPackFolder(int32_t pack, std::set<fs::path>& progressFiles) {
    fs::path host;
    std::error_code error;
    if (!InsideLevs(Game.PackFolder, host) || !fs::is_directory(host, error))
        Finding("pack " + std::to_string(pack) + ": folder not a pack in levs: '" + Game.PackFolder + "'");
    progressFiles.insert(fs::weakly_canonical(host / "inc.val", error));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGameWithBackBuffer();
    MakePackEntries(InProgramFolder("levs"), ParsePackInput(data, size));
    std::set<std::string> before = EntriesBelow(ProgramFolder());

    auto start = std::chrono::steady_clock::now();
    FindingLevelsFrame();
    bool scanQuit = Game.QuitRequested == 1;
    std::set<fs::path> progressFiles;
    for (int32_t pack = 1; pack <= Game.PackCount; pack++) {
        Game.CurrentPack = pack;
        LookUpLevel(pack, 1);
        CheckPackFolder(pack, progressFiles);
        int32_t total = Game.levpaktot;
        for (int32_t slot = 1; slot <= total && slot <= kSlotsLookedUp; slot++) {
            LookUpLevel(pack, slot);
            CheckLevelPath(pack, slot);
        }
        LoadPackLogo();
        ReadProgress();
        if (total > 0) {
            Game.LevelNumber = 1;
            LoadLevel();
        }
    }
    FreePicture(Game.PackLogo);
    Game.PackLogo = nullptr;
    if (scanQuit) Finding("the scan could not read a level file it listed");
    if (std::chrono::steady_clock::now() - start > kLongestWait) Finding("a read blocked (a FIFO or device opened as a file)");
    CheckWrites(before, progressFiles);
    return 0;
}
