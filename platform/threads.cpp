/*
 * Runs the game's thread on std::thread behind Windows-style calls. CreateThread returns a heap
 * record as the handle, and the new thread tells the back end it is starting before it enters the
 * routine. WaitForSingleObject joins it; CloseHandle frees the record, so the handle is dead
 * afterwards.
 */
#include <atomic>
#include <thread>

#include "backend.h"
#include "messages.h"
#include "winbase.h"

struct ThreadRecord {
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
    if (!handle) return 0xFFFFFFFFu;
    // A thread already joined is not joinable, so a second wait returns 0 at once; the first lasts
    // until the routine ends, whatever time was asked.
    if (handle->thread.joinable()) {
        messages::MainWaitsForThread(true);
        handle->thread.join();
        messages::MainWaitsForThread(false);
    }
    return 0;
}

BOOL CloseHandle(HANDLE handle) {
    if (!handle) return FALSE;
    if (handle->thread.joinable()) handle->thread.detach();
    delete handle;
    return TRUE;
}

void Sleep(DWORD milliseconds) { CurrentBackend().Sleep(milliseconds); }
DWORD GetTickCount() { return CurrentBackend().Tick(); }
