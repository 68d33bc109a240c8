// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One running copy per user: the first copy takes a lock and listens on a
// socket, both in the user's private runtime folder; a second start finds the
// lock taken, waits for the socket to answer and asks that copy to come to
// the front. Taking the lock is the one step that decides which copy is first.
#pragma once
#include <functional>
#include <string>

namespace instance {
enum class Claim {
    First,    // the lock is ours until the process ends
    Running,  // another copy of this user holds it
    Alone,    // no private folder: this copy runs without a single-copy check
};

// XDG_RUNTIME_DIR when it is a folder of this user's alone (checked, not
// assumed), else moxtrel-UID in TMPDIR or /tmp, made or made private when it
// is this user's. "" with the reason in `problem` when neither will do.
std::string RuntimeFolder(std::string& problem);
// Tries to take the lock in the folder ("" gives Alone). Once taken, the lock
// stays until the process ends; a second try, even from the same process, gives Running.
Claim ClaimFirstCopy(const std::string& folder);
std::string SocketPath(const std::string& folder);

// Starts listening; raise is called (on the listener's thread) for each
// request. A socket or an empty folder left at the path is removed: only the
// lock's holder listens. A client that sends nothing is dropped after a short
// while, and stopping never waits for one.
bool Listen(const std::string& path, std::function<void()> raise);
void StopListening();
// True when a copy of ours (same user) answers at the path; a listener that
// does not accept in time counts as none.
bool Answers(const std::string& path);
bool SendRaise(const std::string& path);
}  // namespace instance
