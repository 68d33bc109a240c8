// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/key_config.h"

#include <unistd.h>

#include "platform/services/safe_files.h"

namespace {
// A key map is a few dozen lines.
constexpr size_t kLargestKeyConfig = 64 << 10;
}  // namespace

KeyMap ReadKeyConfig(const std::string& path, HostKeyLookup hostKey, std::vector<std::string>& messages) {
    KeyMap keys;
    std::string text, error;
    // A missing file is the usual case and adds no message. One that exists but cannot be read
    // passes this test and is reported below.
    if (path.empty() || access(path.c_str(), F_OK) != 0) return keys;
    if (!safe_files::ReadPlainFile(path, kLargestKeyConfig, text, error)) {
        messages.push_back(path + ": cannot be read (" + error + "); the default keys stay");
        return keys;
    }
    std::vector<std::string> problems;
    // The map is changed only here, once the whole text has been read, so both returns above give
    // it untouched.
    ApplyKeyConfig(text, hostKey, keys, problems);
    for (const std::string& problem : problems) messages.push_back(path + " " + problem + "; the line is skipped");
    return keys;
}
