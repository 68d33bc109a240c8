// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <atomic>
#include <thread>

#include "platform/api/current_backend.h"
#include "platform/api/messages.h"
#include "platform/api/winbase.h"

// Deriving from KernelObject lets dynamic_cast tell a thread from the other handles of that type,
// such as folder listings.
struct ThreadRecord : KernelObject {
    std::thread thread;
    std::atomic<bool> finished{false};
};

HANDLE CreateThread(void*, DWORD, LPTHREAD_START_ROUTINE start, void* parameter, DWORD, DWORD* threadId) {
    auto* record = new ThreadRecord;
    // The game starts one thread: the game thread.
    record->thread = std::thread([record, start, parameter] {
        CurrentBackend().GameThreadStarting();
        start(parameter);
        record->finished = true;
    });
    if (threadId) *threadId = 1;
    return record;
}

// Priorities need privileges on the desktop; the game runs well without them.
BOOL SetThreadPriority(HANDLE thread, int) { return thread ? TRUE : FALSE; }

DWORD WaitForSingleObject(HANDLE handle, DWORD) {
    // This value points at no object, so it has to be caught before dynamic_cast reads through it.
    if (handle == INVALID_HANDLE_VALUE) return 0xFFFFFFFFu;
    auto* record = dynamic_cast<ThreadRecord*>(handle);
    if (!record) return 0xFFFFFFFFu;
    // A thread can be joined once; a second wait on the handle returns 0 at once.
    if (record->thread.joinable()) {
        CurrentBackend().GameThreadEnding();
        // Raised before the join: a game thread blocked in WaitUntilMainIdle could otherwise never
        // wake, and the join would never return.
        messages::MainWaitsForThread(true);
        record->thread.join();
        messages::MainWaitsForThread(false);
    }
    return 0;
}

BOOL CloseHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return FALSE;
    auto* record = dynamic_cast<ThreadRecord*>(handle);
    if (!record) return FALSE;
    if (record->thread.joinable()) record->thread.detach();
    delete record;
    return TRUE;
}
