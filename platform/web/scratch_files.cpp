// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The runtime the page has lacks memfd_create, which scratch files use. Its
// /tmp is in memory already, so a scratch file is a file there, removed at
// once: like a memfd, it is gone when its last descriptor closes.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {
constexpr char kScratchPrefix[] = "/tmp/moxtrel-scratch-";
unsigned scratchCount = 0;
}  // namespace

extern "C" int memfd_create(const char*, unsigned flags) {
    for (;;) {
        std::string path = kScratchPrefix + std::to_string(scratchCount++);
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | ((flags & MFD_CLOEXEC) ? O_CLOEXEC : 0), 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0) unlink(path.c_str());
        return fd;
    }
}
