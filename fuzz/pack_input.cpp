// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz/pack_input.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {
// Enough for several packs of several levels, few enough to make quickly.
constexpr size_t kMostEntries = 32;
// Counts the names in a path: "a/b/c" passes, "a/b/c/d" does not.
constexpr size_t kDeepest = 3;
constexpr size_t kLongestHostName = 255;

// A path below levs, as host names: none empty, "." or "..", none too long.
bool InsideLevs(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    size_t names = 0, start = 0;
    // The bound includes path.size() so that a trailing slash is seen: for "a/" the second turn
    // starts at 2, finds an empty name and refuses. A leading slash fails the same way, which
    // matters because joining an absolute path to levs would replace levs.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == ".." || name.size() > kLongestHostName) return false;
        names++;
        start = end + 1;
    }
    // The index and its replacement are the game's own files in levs.
    bool ownFile = path.find('/') == std::string::npos && path.rfind("LevelList.txt", 0) == 0;
    return names <= kDeepest && !ownFile;
}
}  // namespace

std::vector<PackEntry> ParsePackInput(const uint8_t* data, size_t size) {
    std::vector<PackEntry> entries;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size() && entries.size() < kMostEntries) {
        size_t end = text.find('\0', start);
        // The last record may lack its NUL; it then runs to the end of the input.
        if (end == std::string::npos) end = text.size();
        std::string record = text.substr(start, end - start);
        start = end + 1;
        if (record.empty()) continue;
        size_t lineEnd = record.find('\n');
        // The first byte is the kind, so the path starts at 1: in "Da\nx" the line feed is at 2,
        // giving the path "a" and the content "x". Without a line feed the whole rest is the path.
        std::string path = record.substr(1, lineEnd == std::string::npos ? std::string::npos : lineEnd - 1);
        std::replace(path.begin(), path.end(), kLineFeedInPath, '\n');
        std::string content = lineEnd == std::string::npos ? "" : record.substr(lineEnd + 1);
        entries.push_back(PackEntry{record[0], path, content});
    }
    return entries;
}

std::string PackInputText(const std::vector<PackEntry>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        std::string path = entry.path;
        std::replace(path.begin(), path.end(), '\n', kLineFeedInPath);
        text += entry.kind + path + "\n" + entry.content;
        // Appended as a char, since a string literal holding only a NUL would add nothing.
        text += '\0';
    }
    return text;
}

void MakePackEntries(const std::string& levs, const std::vector<PackEntry>& entries) {
    namespace fs = std::filesystem;
    // Passed so that the filesystem calls don't throw; an entry that can't be made is left out and
    // the next one is tried.
    std::error_code error;
    fs::remove_all(levs, error);
    fs::create_directories(levs, error);
    for (const auto& entry : entries) {
        if (!InsideLevs(entry.path)) continue;
        fs::path where = fs::path(levs) / entry.path;
        // Makes missing parents, so an entry may come before its folder's own.
        fs::create_directories(where.parent_path(), error);
        if (entry.kind == kFolderEntry) {
            fs::create_directory(where, error);
        } else if (entry.kind == kFifoEntry) {
            mkfifo(where.c_str(), 0600);
        } else if (entry.kind == kLinkEntry) {
            // The target counts from levs, not from the link's folder, and need not exist yet.
            if (InsideLevs(entry.content)) fs::create_symlink(fs::path(levs) / entry.content, where, error);
        } else if (!fs::exists(fs::symlink_status(where, error))) {
            // The first entry of a name stays. symlink_status doesn't follow links, so even a
            // dangling link counts as present and isn't written through, and a FIFO is not opened,
            // which could block.
            std::ofstream(where, std::ios::binary) << entry.content;
        }
    }
}
