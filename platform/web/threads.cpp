// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The thread calls on the page: the game thread is a fiber (fibers.h).
#include "platform/api/current_backend.h"
#include "platform/api/winbase.h"
#include "platform/web/fibers.h"

namespace {
struct ThreadRecord : KernelObject {
    LPTHREAD_START_ROUTINE start;
    void* parameter;
};

void RunThread(void* record) {
    auto* thread = static_cast<ThreadRecord*>(record);
    CurrentBackend().GameThreadStarting();
    thread->start(thread->parameter);
}
}  // namespace

HANDLE CreateThread(void*, DWORD, LPTHREAD_START_ROUTINE start, void* parameter, DWORD, DWORD* threadId) {
    // The game starts one thread: the game thread.
    auto* record = new ThreadRecord;
    record->start = start;
    record->parameter = parameter;
    fibers::Start(RunThread, record);
    if (threadId) *threadId = 1;
    return record;
}

BOOL SetThreadPriority(HANDLE thread, int) { return thread ? TRUE : FALSE; }

DWORD WaitForSingleObject(HANDLE handle, DWORD) {
    if (handle == INVALID_HANDLE_VALUE || !dynamic_cast<ThreadRecord*>(handle)) return 0xFFFFFFFFu;
    if (fibers::OnGameThread()) return 0xFFFFFFFFu;  // a thread cannot wait for itself
    CurrentBackend().GameThreadEnding();
    // The game thread runs on to its end, without waiting out its sleeps.
    while (fibers::GameThreadRunning()) fibers::RunGameThread();
    return 0;
}

BOOL CloseHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return FALSE;
    auto* record = dynamic_cast<ThreadRecord*>(handle);
    if (!record) return FALSE;
    delete record;
    return TRUE;
}
