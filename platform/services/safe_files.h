// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Safe file access on the host, for the stand-in's runtime and the host
// alike. Level packs and the player's folder may hold links and special files
// planted to make the game write elsewhere or wait for ever: nothing here
// writes through a link, and nothing reads without a bound.
#pragma once
#include <cstddef>
#include <string>

namespace safe_files {
// Creates a new file for writing (mode 0644 under the umask) and returns its
// descriptor, or -1 with errno set. A plain file already there is removed
// first; anything else there (a link, a folder, a pipe) is left alone and
// the call fails.
int CreateNew(const std::string& hostPath);

// Puts a file written under another name in place of `to`: only a plain file
// (or nothing) is replaced, and the file and its folder are on the disk
// before it returns, so a power cut leaves the old file or the new one.
// False with errno set when it is not done.
bool SyncAndRename(const std::string& from, const std::string& to);

// Replaces a file whole with `text` through NAME.tmp and SyncAndRename.
// False, with the reason in `error`, when the old file is kept.
bool ReplaceFile(const std::string& hostPath, const std::string& text, std::string& error);

// Reads a whole file of at most `limit` bytes. It is opened without blocking
// (a pipe gives nothing and stops nothing) and must be a plain file, perhaps
// through a link. False, with the reason in `error`, otherwise.
bool ReadPlainFile(const std::string& hostPath, size_t limit, std::string& text, std::string& error);
}  // namespace safe_files
