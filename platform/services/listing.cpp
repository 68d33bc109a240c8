// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/api/winbase.h"
#include "platform/services/codepage.h"
#include "platform/services/paths.h"

namespace {
thread_local DWORD lastListingError = 0;

struct Listing : KernelObject {
    struct Entry {
        std::string name;
        DWORD attributes;
    };
    std::vector<Entry> entries;
    size_t next = 0;
};

DWORD AttributesOf(bool folder, bool file) {
    return folder ? FILE_ATTRIBUTE_DIRECTORY : file ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DEVICE;
}

// What an entry is, as the folder itself records it; only a link, or an entry
// whose kind the file system does not record, costs a look at the entry
// (through the link: a link to a file is that file). A link that leads out
// of the program's folder is listed as a device, which the game leaves out:
// a pack must not make the game read or write elsewhere.
DWORD Attributes(DIR* folder, const std::string& folderPath, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return AttributesOf(entry.d_type == DT_DIR, entry.d_type == DT_REG);
    struct stat info;
    if (fstatat(dirfd(folder), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return FILE_ATTRIBUTE_DEVICE;
    if (S_ISLNK(info.st_mode) && !paths::InProgramFolder(folderPath + "/" + entry.d_name)) return FILE_ATTRIBUTE_DEVICE;
    if (fstatat(dirfd(folder), entry.d_name, &info, 0) != 0) return FILE_ATTRIBUTE_DEVICE;  // a link to nothing
    return AttributesOf(S_ISDIR(info.st_mode), S_ISREG(info.st_mode));
}

bool Fill(Listing& listing, WIN32_FIND_DATAW* found) {
    if (listing.next >= listing.entries.size() || !found) return false;
    const auto& entry = listing.entries[listing.next++];
    found->dwFileAttributes = entry.attributes;
    std::u16string name = codepage::WideHostName(entry.name);
    constexpr size_t kUnits = sizeof(found->cFileName) / sizeof(WCHAR);
    if (name.size() >= kUnits) name.clear();  // no host name is this long
    name.copy(found->cFileName, name.size());
    found->cFileName[name.size()] = 0;
    return true;
}
}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found) {
    char narrow[1024] = {};
    BOOL lossy = FALSE;
    lastListingError = ERROR_PATH_NOT_FOUND;
    if (!pattern || WideCharToMultiByte(CP_ACP, 0, pattern, -1, narrow, sizeof(narrow), nullptr, &lossy) == 0 || lossy)
        return INVALID_HANDLE_VALUE;
    std::string phone = narrow;
    size_t slash = phone.find_last_of('\\');
    std::string folderPath = slash == std::string::npos ? "." : paths::ToHost(phone.substr(0, slash + 1).c_str());
    std::string mask = slash == std::string::npos ? phone : phone.substr(slash + 1);

    DIR* folder = opendir(folderPath.c_str());
    if (!folder) return INVALID_HANDLE_VALUE;
    auto* listing = new Listing;
    const dirent* entry;
    // readdir tells the end from a failure only through errno.
    for (errno = 0; (entry = readdir(folder)) != nullptr; errno = 0) {
        std::string name = entry->d_name;
        // The phone's file names match without regard to case.
        if (name == "." || name == ".." || fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        listing->entries.push_back({name, Attributes(folder, folderPath, *entry)});
    }
    bool failed = errno != 0;
    closedir(folder);
    std::sort(listing->entries.begin(), listing->entries.end(),
              [](const Listing::Entry& a, const Listing::Entry& b) { return a.name < b.name; });
    if (failed || listing->entries.empty()) {
        if (!failed) lastListingError = ERROR_FILE_NOT_FOUND;
        delete listing;
        return INVALID_HANDLE_VALUE;
    }
    Fill(*listing, found);
    return listing;
}

DWORD GetLastError() { return lastListingError; }

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* found) {
    if (handle == INVALID_HANDLE_VALUE) return FALSE;
    auto* listing = dynamic_cast<Listing*>(handle);
    return listing && Fill(*listing, found) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return FALSE;
    auto* listing = dynamic_cast<Listing*>(handle);
    if (!listing) return FALSE;
    delete listing;
    return TRUE;
}
