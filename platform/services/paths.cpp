// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/paths.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/api/winbase.h"

namespace {
// A function-local static is built at its first call, so the path can be set or read even while
// other files' globals are being initialised. It is empty until SetModulePath runs.
std::string& Module() {
    static std::string path;
    return path;
}

struct Mapping {
    std::string from, to;  // both end in '/'
};

Mapping& FolderMapping() {
    static Mapping mapping;
    return mapping;
}

// The path with every link followed, or "" when it leads nowhere.
std::string Resolved(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : "";
}

// "/a/b" gives "/a", "/a" gives "/" and "a" gives ".".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}
}  // namespace

namespace paths {
void SetModulePath(const std::string& hostPath) { Module() = hostPath; }

void MapFolder(const std::string& from, const std::string& to) { FolderMapping() = {WithSlash(from), WithSlash(to)}; }

std::string ToHost(const char* phonePath) {
    std::string host = phonePath ? phonePath : "";
    std::replace(host.begin(), host.end(), '\\', '/');
    const Mapping& mapping = FolderMapping();
    // The slash that ends from keeps the match to whole folder names: with /opt/game mapped to
    // /srv/game, /opt/game/a.wav becomes /srv/game/a.wav and /opt/game2/a.wav stays.
    if (!mapping.from.empty() && host.compare(0, mapping.from.size(), mapping.from) == 0)
        host.replace(0, mapping.from.size(), mapping.to);
    return host;
}

bool InProgramFolder(const std::string& hostPath) {
    if (Module().empty()) return true;
    std::string root = Resolved(FolderOf(Module()));
    std::string path = Resolved(hostPath);
    // A file yet to be created resolves to nothing, so its folder decides.
    if (path.empty()) path = Resolved(FolderOf(hostPath));
    if (root.empty() || path.empty()) return false;
    // root has no ending slash unless it is "/", so the folder itself needs its own test.
    return path == root || path.compare(0, WithSlash(root).size(), WithSlash(root)) == 0;
}
}  // namespace paths

DWORD GetModuleFileNameW(HINSTANCE, LPWSTR path, DWORD size) {
    if (!path || size == 0) return 0;
    std::string phone = Module();
    std::replace(phone.begin(), phone.end(), '/', '\\');
    int written = MultiByteToWideChar(CP_ACP, 0, phone.c_str(), -1, path, static_cast<int>(size));
    if (written == 0) {
        path[size - 1] = 0;
        return size;
    }
    // The count includes the ending zero, which the result leaves out: a path of 3 characters
    // writes 4 units and returns 3.
    return static_cast<DWORD>(written - 1);
}
