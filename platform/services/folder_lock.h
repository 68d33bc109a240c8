// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One copy per program folder: a copy locks its folder before it writes
// anything there, and holds the lock until it ends (the lock goes with the
// process, even when it is killed). The folder itself is locked, so nothing
// is written in it for the lock.
#pragma once
#include <string>

enum class FolderLock {
    Taken,
    Busy,    // another copy holds it
    Failed,  // the folder cannot be opened, or its file system does not lock
};

FolderLock TryLockFolder(const std::string& folder);
// Waits until the folder's lock can be taken; false when it cannot be had at all.
bool WaitLockFolder(const std::string& folder);
