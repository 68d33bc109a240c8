// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Threads, time, the module path and code-page conversion.
#pragma once
#include "platform/api/wintypes.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(void*);

HANDLE CreateThread(void* security, DWORD stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD flags, DWORD* threadId);
BOOL SetThreadPriority(HANDLE thread, int priority);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL CloseHandle(HANDLE handle);
void Sleep(DWORD milliseconds);
DWORD GetTickCount();
DWORD GetModuleFileNameW(HINSTANCE module, LPWSTR path, DWORD size);

constexpr UINT CP_ACP = 0;
// The 8-bit code page is UTF-8. Wide text it cannot carry (a surrogate
// without its other half, as a listing shows a host name that is not UTF-8)
// converts to the default character, '?' unless one is given, and sets
// *usedDefault.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, char* bytes, int byteCount,
                        const char* defaultChar, BOOL* usedDefault);
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* bytes, int byteCount, LPWSTR wide, int wideCount);

// Folder listings. Entries come sorted by name (byte order); "." and ".." are not returned.
// Each entry says what it is: a folder, a plain file, or anything else (a
// pipe, a device, a socket, a link that leads nowhere), which is no file to read.
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_DEVICE = 0x40;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    WCHAR cFileName[260];
};

// A listing that finds nothing says why in GetLastError: the folder is there
// and holds nothing that matches, or the folder cannot be read (or is not there).
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
DWORD GetLastError();

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found);
BOOL FindNextFileW(HANDLE listing, WIN32_FIND_DATAW* found);
BOOL FindClose(HANDLE listing);
