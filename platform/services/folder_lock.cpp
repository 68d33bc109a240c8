// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {
FolderLock Lock(const std::string& folder, int how) {
    // Each call opens its own descriptor, so a second try in the same process finds the folder
    // Busy. O_CLOEXEC keeps a program started by exec from inheriting the lock.
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FolderLock::Failed;
    int result;
    do result = flock(fd, how);
    while (result != 0 && errno == EINTR);
    if (result == 0) return FolderLock::Taken;  // the descriptor stays open: the lock with it
    // Read before close, which may change errno.
    bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? FolderLock::Busy : FolderLock::Failed;
}
}  // namespace

FolderLock TryLockFolder(const std::string& folder) { return Lock(folder, LOCK_EX | LOCK_NB); }

bool WaitLockFolder(const std::string& folder) { return Lock(folder, LOCK_EX) == FolderLock::Taken; }
