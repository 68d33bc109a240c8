// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/api/messages.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/api/current_backend.h"

namespace {
// Guards the queue, both flags, the class map and the window list. It is not recursive, so back
// end calls and window procedures run after it is released: a procedure that posts a message would
// otherwise block on itself.
std::mutex lock;
std::condition_variable changed;
std::deque<MSG> queue;
bool mainBlocked = false;
bool mainWaitingForThread = false;
std::map<std::u16string, WNDCLASSW> classes;
// Destroyed windows keep their record here with alive set to false, so an old handle can still be
// tested instead of dangling.
std::vector<std::unique_ptr<WindowRecord>> windows;

// The caller must hold the lock. An empty queue alone proves nothing, since the main thread may
// still be handling the message it just took out.
bool MainIdleLocked() { return (queue.empty() && mainBlocked) || mainWaitingForThread; }
}  // namespace

namespace messages {
void WaitUntilMainIdle() {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [] { return MainIdleLocked(); });
}

void MainWaitsForThread(bool waiting) {
    std::lock_guard<std::mutex> guard(lock);
    mainWaitingForThread = waiting;
    changed.notify_all();
}

void WaitForPost() {
    std::unique_lock<std::mutex> guard(lock);
    mainBlocked = true;
    changed.notify_all();
    changed.wait(guard, [] { return !queue.empty(); });
    // Cleared before the lock is released, so once this message is popped the main thread counts
    // as busy until it waits here again.
    mainBlocked = false;
}

}  // namespace messages

BOOL RegisterClassW(const WNDCLASSW* windowClass) {
    if (!windowClass || !windowClass->lpszClassName) return FALSE;
    std::lock_guard<std::mutex> guard(lock);
    // A name registered again replaces the earlier class, but windows already made keep the
    // procedure and icon copied into their record.
    classes[windowClass->lpszClassName] = *windowClass;
    return TRUE;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR title, DWORD, int, int, int, int, HWND, HMENU,
                     HINSTANCE, void*) {
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto found = classes.find(className ? className : u"");
        if (found == classes.end()) return nullptr;
        auto record = std::make_unique<WindowRecord>();
        record->className = className;
        record->title = title ? title : u"";
        record->procedure = found->second.lpfnWndProc;
        record->icon = found->second.hIcon;
        window = record.get();
        windows.push_back(std::move(record));
    }
    CurrentBackend().WindowCreated(window);
    return window;
}

BOOL ShowWindow(HWND window, int) {
    if (!window || !window->alive) return FALSE;
    CurrentBackend().WindowShown(window);
    return TRUE;
}

BOOL MoveWindow(HWND window, int, int, int width, int height, BOOL) {
    if (!window || !window->alive) return FALSE;
    CurrentBackend().WindowMoved(window, width, height);
    return TRUE;
}

BOOL DestroyWindow(HWND window) {
    if (!window || !window->alive || window->remote) return FALSE;
    // Must come before the procedure runs: a WM_DESTROY handler that calls DestroyWindow again
    // then gets FALSE instead of recursing. The procedure is called directly because
    // DispatchMessageW drops messages for dead windows.
    window->alive = false;
    CurrentBackend().WindowDestroyed(window);
    window->procedure(window, WM_DESTROY, 0, 0);
    return TRUE;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && (!window->alive || window->remote)) return FALSE;
    {
        std::lock_guard<std::mutex> guard(lock);
        queue.push_back(MSG{window, message, wParam, lParam});
    }
    changed.notify_all();
    return TRUE;
}

void PostQuitMessage(int exitCode) { PostMessageW(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

BOOL GetMessageW(MSG* message, HWND, UINT, UINT) {
    // Looks at the queue again after every wait, so a back end's wait may return without a
    // message.
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!queue.empty()) {
                *message = queue.front();
                queue.pop_front();
                // WM_QUIT is copied out too, so the caller can read the exit code from wParam
                // after the loop ends.
                return message->message != WM_QUIT;
            }
        }
        CurrentBackend().WaitForMessages();
    }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* message) {
    HWND window = message->hwnd;
    // A message can outlive its window if it was posted before DestroyWindow; it is dropped here.
    if (!window || !window->alive || !window->procedure) return 0;
    return window->procedure(window, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
    {
        std::lock_guard<std::mutex> guard(lock);
        for (auto& window : windows) {
            if (window->alive && !window->remote && className && window->className == className &&
                (!title || window->title == title))
                return window.get();
        }
    }
    HWND remote = CurrentBackend().FindRunningCopy(className, title);
    if (remote) {
        std::lock_guard<std::mutex> guard(lock);
        // The list takes ownership of the record, which must therefore be a heap object nobody
        // else frees.
        windows.emplace_back(remote);
    }
    return remote;
}

BOOL SetForegroundWindow(HWND window) {
    // The phone's form sets the lowest bit to bring owned windows along too.
    auto record = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) & ~uintptr_t{1});
    if (!record) return FALSE;
    CurrentBackend().RaiseWindow(record);
    return TRUE;
}

SHORT GetAsyncKeyState(int virtualKey) { return CurrentBackend().Keys().AsyncState(virtualKey); }
