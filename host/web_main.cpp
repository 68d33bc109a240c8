// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's entry point: the player's folder is taken from the browser's
// storage and brought up to date with the shipped packs, then the game runs.
// The page may ask for a scripted run (--keys FILE), for tests.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shell.h"
#include "host/key_config.h"
#include "host/report.h"
#include "host/user_folder.h"
#include "platform/api/failure.h"
#include "platform/api/winuser.h"
#include "platform/services/key_script.h"
#include "platform/services/paths.h"
#include "platform/services/safe_files.h"
#include "platform/web/storage.h"
#include "platform/web/web.h"

namespace {
// The player's folder, kept in the browser's storage, and what the page ships.
constexpr char kPlayerFolder[] = "/player";
constexpr char kShippedFolder[] = "/shipped";
constexpr int kUsage = 2;

std::string trace;

// Puts what the browser stored of the player's folder in place: "" when it
// could, else why not (a browser that keeps nothing for pages, or no room).
EM_ASYNC_JS(char*, LoadPlayerFolder, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    let why = "";
    try {
        // Some browsers keep no storage for pages at all (or refuse it in a private window).
        if (!window.indexedDB) throw new Error("no IndexedDB");
        FS.mount(IDBFS, {}, path);
        why = await new Promise(done => FS.syncfs(true, error => done(error ? String(error.message || error) : "")));
    } catch (error) {
        why = String(error.message || error);
    }
    const size = lengthBytesUTF8(why) + 1;
    const text = _malloc(size);
    stringToUTF8(why, text, size);
    return text;
});

bool PreparePlayerFolder() {
    // Without the browser's storage the game is played all the same, its files kept only in memory.
    char* why = LoadPlayerFolder(kPlayerFolder);
    if (*why)
        std::fprintf(stderr, "moxtrel: this browser keeps nothing for the page (%s): progress and levels last until it closes\n", why);
    std::free(why);
    ProgramFolders folders{kPlayerFolder, std::string(kShippedFolder) + "/audio", kShippedFolder};
    if (!UpdateUserFolderSaying(folders)) return false;
    paths::SetModulePath(std::string(kPlayerFolder) + "/moxtrel");
    paths::MapFolder(std::string(kPlayerFolder) + "/audio", folders.audio);
    return true;
}
}  // namespace

extern "C" {
// For the page's tests: the trace of a scripted run so far, and the game's state now.
EMSCRIPTEN_KEEPALIVE const char* moxtrel_trace() { return trace.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* moxtrel_state() {
    static std::string state;
    state = StateJson();
    return state.c_str();
}
}

int main(int argc, char** argv) {
    WebConfig config;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i], text, error;
        if (arg != "--keys" || i + 1 >= argc) {
            std::fprintf(stderr, "moxtrel: the page takes only --keys FILE\n");
            return kUsage;
        }
        std::string path = argv[++i];
        if (!safe_files::ReadPlainFile(path, kLargestKeyScript, text, error) ||
            !ParseKeyScript(text, config.script, error)) {
            std::fprintf(stderr, "moxtrel: %s: %s\n", path.c_str(), error.c_str());
            return kUsage;
        }
        config.scripted = true;
    }
    if (!PreparePlayerFolder()) return 1;
    storage::Changed();  // the packs just added
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "moxtrel: no canvas: %s\n", SDL_GetError());
        return 1;
    }
    // The player's key changes, as on the desktop, from keys.conf in their folder.
    std::vector<std::string> keyProblems;
    config.keys = ReadKeyConfig(std::string(kPlayerFolder) + "/keys.conf", SDL_GetKeyFromName, keyProblems);
    for (const std::string& problem : keyProblems) std::fprintf(stderr, "moxtrel: %s\n", problem.c_str());
    if (config.scripted)
        config.passEnded = [](int pass, DWORD tick, const std::vector<int>& keys,
                              const std::vector<std::string>& notices, const std::vector<std::string>& sounds,
                              const std::vector<std::string>& songs) {
            trace += TraceLine(pass, tick, keys, notices, sounds, songs) + "\n";
        };
    UseWebBackend(config);
    int result = WinMain(nullptr, nullptr, nullptr, SW_SHOW);
    return result != 0 ? result : FailureExitStatus();
}
