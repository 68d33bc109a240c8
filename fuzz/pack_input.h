// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pack-scan target's input: the entries of a "levs" folder, one after
// another, each ended by a NUL byte:
//   KIND PATH '\n' CONTENT
// KIND is 'D' for a folder, 'P' for a FIFO, 'L' for a symbolic link (CONTENT
// names the entry it points to) and anything else for a file holding CONTENT.
// PATH is a '/'-separated path below levs, in which the byte 0x01 stands for
// a line feed (which a host's names may hold). Entries that would lie outside
// levs, or over the game's own index, are not made.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PackEntry {
    char kind;
    std::string path;
    std::string content;
};

constexpr char kFolderEntry = 'D';
constexpr char kFifoEntry = 'P';
constexpr char kLinkEntry = 'L';
constexpr char kFileEntry = 'F';
constexpr char kLineFeedInPath = '\x01';

std::vector<PackEntry> ParsePackInput(const uint8_t* data, size_t size);
std::string PackInputText(const std::vector<PackEntry>& entries);
// Makes the entries in the folder levs, which is emptied first.
void MakePackEntries(const std::string& levs, const std::vector<PackEntry>& entries);
