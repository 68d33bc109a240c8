/*
 * Holds the program's host path and swaps separators between host and phone forms. SetModulePath
 * must run before GetModuleFileNameW can give a name.
 */
#include "paths.h"

#include <algorithm>

#include "winbase.h"

namespace {
std::string& Module() {
    static std::string path;
    return path;
}
}  // namespace

namespace paths {
void SetModulePath(const std::string& hostPath) { Module() = hostPath; }

std::string ToHost(const char* phonePath) {
    std::string host = phonePath ? phonePath : "";
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}
}  // namespace paths

DWORD GetModuleFileNameW(HINSTANCE, LPWSTR path, DWORD size) {
    if (!path || size == 0) return 0;
    std::string phone = Module();
    std::replace(phone.begin(), phone.end(), '/', '\\');
    // The count includes the terminator, which the result leaves out: a 5-unit path returns 5,
    // from 6 written.
    int written = MultiByteToWideChar(CP_ACP, 0, phone.c_str(), -1, path, static_cast<int>(size));
    if (written == 0) {
        path[size - 1] = 0;
        return size;
    }
    return static_cast<DWORD>(written - 1);
}
