// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A player folder's .installed-files through UpdateUserFolder, beside a small
// installation: a file the list names and the player does not have stays
// away (the player removed it), every other installed file is there after,
// and the list afterwards names every installed file.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "fuzz/fuzz_game.h"
#include "host/user_folder.h"
#include "tests/support/support.h"

namespace {
namespace fs = std::filesystem;
const char* const kInstalled[] = {"levs/P/a.lev", "levs/P/b.lev", "levs/Q/c.lev"};

const fs::path& Installation() {
    static const fs::path folder = [] {
        fs::path made = InProgramFolder("install");
        for (const char* name : kInstalled) WriteFile((made / name).string(), std::string("RuffFormat\n") + name + "\n");
        return made;
    }();
    return folder;
}

std::set<std::string> Lines(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    return lines;
}

bool Present(const fs::path& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fs::path player = InProgramFolder("player");
    fs::remove_all(player);
    fs::create_directories(player);
    std::string list(reinterpret_cast<const char*>(data), size);
    WriteInput((player / ".installed-files").string(), data, size);
    std::set<std::string> listed = Lines(list);

    ProgramFolders folders{player.string(), (Installation() / "audio").string(), Installation().string()};
    std::string error, problems;
    if (!UpdateUserFolder(folders, error, problems)) Finding("the player's folder was not made: " + error);
    std::set<std::string> after = Lines(ReadFile((player / ".installed-files").string()));
    for (const char* name : kInstalled) {
        bool removed = listed.count(name) > 0;
        if (removed && Present(player / name)) Finding(std::string("a removed file came back: ") + name);
        if (!removed && !Present(player / name)) Finding(std::string("an installed file was not copied: ") + name);
        if (!after.count(name)) Finding(std::string("the list does not name ") + name);
    }
    if (!problems.empty()) Finding("problems with a plain list: " + problems);
    return 0;
}
