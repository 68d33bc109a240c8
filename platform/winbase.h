// Threads, time, the module path and code-page conversion.
#pragma once
#include "wintypes.h"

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
// The 8-bit code page is UTF-8, so every path survives a round trip.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, char* bytes, int byteCount,
                        const char* defaultChar, BOOL* usedDefault);
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* bytes, int byteCount, LPWSTR wide, int wideCount);
