// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/safe_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr mode_t kNewFileMode = 0644;  // the umask takes from it what the player wants
constexpr const char* kTemporarySuffix = ".tmp";

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// last. errno is kept across close, which may overwrite it.
bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// write may take only part of what it is given: if a first call takes 4 of 10 bytes, the next
// sends 6 from offset 4. Empty text succeeds without a call.
bool WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}
}  // namespace

namespace safe_files {
int CreateNew(const std::string& hostPath) {
    struct stat info;
    // lstat looks at a link itself, not at its target. A failed unlink needs no check, as O_EXCL
    // makes the open fail while the name is still taken.
    if (::lstat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(hostPath.c_str());
    int fd;
    do fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool SyncAndRename(const std::string& from, const std::string& to) {
    struct stat info;
    if (::lstat(from.c_str(), &info) != 0) return false;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return false;
    }
    if (::lstat(to.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EEXIST;
        return false;
    }
    int fd = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // The contents must reach the disk before the rename; otherwise a power cut could leave the
    // new name on an empty or partial file.
    bool synced = ::fsync(fd) == 0;
    int error = errno;
    ::close(fd);
    if (!synced) {
        errno = error;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 && SyncFolder(FolderOf(to));
}

bool ReplaceFile(const std::string& hostPath, const std::string& text, std::string& error) {
    // The temporary file sits in the target's folder, so the rename stays within one file system.
    std::string temporary = hostPath + kTemporarySuffix;
    int fd = CreateNew(temporary);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool written = WriteAll(fd, text);
    int failure = errno;
    // close stands first so that it runs even after a failed write; it can itself report a write
    // error, and then the rename is not tried.
    written = ::close(fd) == 0 && written;
    if (written && SyncAndRename(temporary, hostPath)) return true;
    error = std::strerror(written ? errno : failure);
    ::unlink(temporary.c_str());
    return false;
}

bool ReadPlainFile(const std::string& hostPath, size_t limit, std::string& text, std::string& error) {
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info;
    // fstat asks about the open descriptor, so the file checked is the one read even if the name
    // changes meanwhile.
    bool plain = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    text.clear();
    std::string problem = plain ? "" : "not a plain file";
    char block[65536];
    // A file of exactly limit bytes passes. With a limit of 100000, a first block of 65536 fits,
    // but a second full one would make 131072 and ends the loop.
    while (problem.empty()) {
        ssize_t got = ::read(fd, block, sizeof(block));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) problem = std::strerror(errno);
        if (got <= 0) break;
        // The file may grow while it is read: the bound holds for what is read, not what was said.
        if (text.size() + static_cast<size_t>(got) > limit)
            problem = "larger than " + std::to_string(limit) + " bytes";
        else
            text.append(block, static_cast<size_t>(got));
    }
    ::close(fd);
    if (problem.empty()) return true;
    text.clear();
    error = problem;
    return false;
}
}  // namespace safe_files
