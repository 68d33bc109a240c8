/*
 * Answers file searches from a snapshot of one folder. FindFirstFileW reads the folder, keeps and
 * sorts the names that match, and gives out the first; FindNextFileW gives out one more per call
 * until none is left. The handle is the Listing itself, so FindClose deletes it and the handle
 * must not be used afterwards.
 */
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "paths.h"
#include "winbase.h"

namespace {
struct Listing : KernelObject {
    struct Entry {
        std::string name;
        bool folder;
        uintmax_t size;
    };
    std::vector<Entry> entries;
    size_t next = 0;
};

// Moves on only when there is an entry left and a place to put it. A name that cannot be converted
// or needs more than 260 units with its terminator is given as an empty name.
bool Fill(Listing& listing, WIN32_FIND_DATAW* found) {
    if (listing.next >= listing.entries.size() || !found) return false;
    const auto& entry = listing.entries[listing.next++];
    found->dwFileAttributes = entry.folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    found->nFileSizeLow = static_cast<DWORD>(entry.size);
    if (MultiByteToWideChar(CP_ACP, 0, entry.name.c_str(), -1, found->cFileName, 260) == 0) found->cFileName[0] = 0;
    return true;
}
}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found) {
    char narrow[1024] = {};
    if (!pattern || WideCharToMultiByte(CP_ACP, 0, pattern, -1, narrow, sizeof(narrow), nullptr, nullptr) == 0)
        return INVALID_HANDLE_VALUE;
    std::string phone = narrow;
    // The last backslash parts folder from mask: "\Levels\*.lev" searches "/Levels/" for "*.lev".
    // Without one, the current folder is searched.
    size_t slash = phone.find_last_of('\\');
    std::string folder = slash == std::string::npos ? "." : paths::ToHost(phone.substr(0, slash + 1).c_str());
    std::string mask = slash == std::string::npos ? phone : phone.substr(slash + 1);

    auto* listing = new Listing;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        // The phone's file names match without regard to case.
        if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        std::error_code ignored;
        bool isFolder = it->is_directory(ignored);
        uintmax_t size = isFolder ? 0 : it->file_size(ignored);
        // file_size gives the largest uintmax_t when it fails; such an entry stays listed with
        // size 0.
        listing->entries.push_back({name, isFolder, size == static_cast<uintmax_t>(-1) ? 0 : size});
    }
    // Directory order is unspecified, so sorting makes searches repeatable. The comparison is by
    // bytes: "B" comes before "a".
    std::sort(listing->entries.begin(), listing->entries.end(),
              [](const Listing::Entry& a, const Listing::Entry& b) { return a.name < b.name; });
    if (error || listing->entries.empty()) {
        delete listing;
        return INVALID_HANDLE_VALUE;
    }
    Fill(*listing, found);
    return listing;
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* found) {
    if (handle == INVALID_HANDLE_VALUE) return FALSE;
    // A handle to another kind of kernel object casts to null and is refused.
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
