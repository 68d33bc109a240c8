// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/level_index.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/strings.h"
#include "platform/api/crt.h"
#include "platform/api/failure.h"
#include "platform/api/winbase.h"
#include "store/debug_log.h"
#include "store/text_file.h"

namespace {
// The folder line is read back through PackFolder, and comes back whole up to
// this many characters, line end included.
constexpr size_t kLongestFolderLine = sizeof(GameState::PackFolder) - 1;

// The index is made in memory (a scratch stream, not the card), so its writes cannot fail as a file's can.
void IndexText(const char* text) {
    if (Game.LevelIndexFile) std::fputs(text, Game.LevelIndexFile);
}

void IndexLine(const char* text) {
    IndexText(text);
    IndexText("\n");
}

void IndexNumber(int32_t value) {
    char number[12];
    std::snprintf(number, sizeof(number), "%d", value);
    IndexLine(number);
}

// "levs\" beside the program: the module path up to its last separator.
void LevelsFolder(char (&folder)[256]) {
    CopyPath(folder, Game.ProgramFolder);
    AppendPath(folder, "levs\\");
}

bool StartsWith(const char* text, const char* marker) { return std::strncmp(text, marker, 6) == 0; }

// Starts a folder listing on a pattern; a listing that cannot start is logged.
// So is a pattern that could not be built whole (empty) or that does not fit
// ModulePathWide: it never lists what an earlier pattern left there.
HANDLE StartListing(const char* pattern, WIN32_FIND_DATAW& found) {
    HANDLE listing = INVALID_HANDLE_VALUE;
    int units = static_cast<int>(std::size(Game.ModulePathWide));
    if (pattern[0] != 0 && MultiByteToWideChar(CP_ACP, 0, pattern, -1, Game.ModulePathWide, units) > 0)
        listing = FindFirstFileW(Game.ModulePathWide, &found);
    if (listing == INVALID_HANDLE_VALUE) LogText("But Failed here", 1);
    return listing;
}

// Reads index lines until one begins with the marker; false at the end of the index.
bool SkipTo(const char* marker) {
    while (ReadLine(Game.LevelIndexFile))
        if (StartsWith(Game.LineBuffer, marker)) return true;
    return false;
}

void DropLineEnd(char* text) {
    size_t length = std::strlen(text);
    if (length > 0) text[length - 1] = 0;
}

bool BeginsWithMarker(const char* text) {
    return StartsWith(text, "[NEXT]") || StartsWith(text, "[Sort]") || StartsWith(text, "[Total");
}

// Reads a line of a pack's entries. No level's line begins with a marker, so
// one (the pack's "[Sort]") ends them, as does the end of the index: false then.
bool ReadEntryLine() { return ReadLine(Game.LevelIndexFile) && !BeginsWithMarker(Game.LineBuffer); }

void LogLeftOut(const char* reason, const char* name) {
    LogText("Left out, ", 0);
    LogText(reason, 0);
    LogText(" : ", 0);
    LogText(name, 1);
}

// A folder whose name or path would not read back whole from the index, or
// whose name would read as a marker (and so shift the lookups of its pack and
// of the packs after it), is left out with a log line.
bool IsPackName(const char* name) {
    char folderLine[256];
    LevelsFolder(folderLine);
    if (std::strlen(name) + 1 > kLongestIndexLine ||
        std::strlen(folderLine) + std::strlen(name) + 2 > kLongestFolderLine) {
        LogLeftOut("name too long", name);
        return false;
    }
    if (BeginsWithMarker(name)) {
        LogLeftOut("name begins with a marker", name);
        return false;
    }
    return true;
}

// Room for any listed name in the code page: up to three bytes for each unit.
constexpr size_t kListedNameBytes = 3 * sizeof(WIN32_FIND_DATAW::cFileName) / sizeof(WCHAR);
using ListedName = char[kListedNameBytes];

// A listed name that the code page cannot carry (shown with '?' for what it
// cannot), or that is not a plain name within its folder (one holding a
// separator, or the folder itself or its parent), would lead elsewhere, maybe
// outside the program's folder; one holding a line end would split its index
// line. Each is left out with a log line.
bool NameFromListing(const WIN32_FIND_DATAW& found, ListedName& name) {
    BOOL lossy = FALSE;
    if (WideCharToMultiByte(CP_ACP, 0, found.cFileName, -1, name, sizeof(name), nullptr, &lossy) == 0) name[0] = 0;
    if (lossy) {
        LogLeftOut("name not in the code page", name);
        return false;
    }
    if (name[0] == 0 || std::strpbrk(name, "\\/\r\n") || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        LogLeftOut("not a plain name", name);
        return false;
    }
    return true;
}

// Said after a levs folder with no pack in it, for a player who has not added one.
constexpr const char* kNoPacksHelp =
    "no level packs found; put each pack, a folder of .lev files, in this folder and start again";

// Writes the index made in memory to the levs folder, whole under another name
// and put in place at the end, so that an old index stays as it was when this
// one cannot be written. The game goes on reading the one in memory, and its
// packs are shown all the same.
void KeepIndex() {
    std::string index;
    if (Game.LevelIndexFile) {
        char block[4096];
        for (size_t got; (got = std::fread(block, 1, sizeof(block), Game.LevelIndexFile)) > 0;) index.append(block, got);
        std::rewind(Game.LevelIndexFile);
    }
    const char* outcome = kIndexNotKept;
    FILE* file = BeginReplace(Game.LevelIndexPath, outcome);
    if (!file) return;
    ce::fputs(index.c_str(), file);
    FinishReplace(file, Game.LevelIndexPath, outcome);
}

void ReadPackLines() {
    ReadLine(Game.LevelIndexFile);
    CopyText(Game.PackName, Game.LineBuffer);
    Game.PackFolder[0] = 0;
    if (Game.LevelIndexFile && !std::fgets(Game.PackFolder, sizeof(Game.PackFolder), Game.LevelIndexFile))
        Game.PackFolder[0] = 0;
    DropLineEnd(Game.PackFolder);
}
}  // namespace

void BeginLevelIndex() {
    ForgetProgressLossTold();
    Game.LevelIndexFile = ce::OpenScratch();
}

void IndexLevelPacks() {
    char pattern[256];
    LevelsFolder(pattern);
    AppendPath(pattern, "*");
    LogText(pattern, 1);
    Game.PackCount = 0;
    WIN32_FIND_DATAW found;
    HANDLE listing = StartListing(pattern, found);
    // A levs folder that is there but empty is listed all the same.
    bool listed = listing != INVALID_HANDLE_VALUE || GetLastError() == ERROR_FILE_NOT_FOUND;
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) continue;
            ListedName name;
            if (!NameFromListing(found, name) || !IsPackName(name)) continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) {
                LogLeftOut("not a plain folder", name);
                continue;
            }
            LogText(name, 1);
            Game.PackCount++;
            if (std::strncmp(name, "MOX", 3) == 0) Game.CurrentPack = Game.PackCount;
            IndexPackFolder(name);
        } while (FindNextFileW(listing, &found));
    }
    FindClose(listing);
    char levels[256];
    LevelsFolder(levels);
    DropLineEnd(levels);  // the folder by its own name, without the separator after it
    if (!listed) ReportFileProblem(levels, (std::string("cannot be read, ") + kNoPacksHelp).c_str());
    else if (Game.PackCount == 0) ReportFileProblem(levels, kNoPacksHelp);
    // The game reads the index it made; without a levs folder there is no place to keep it.
    if (Game.LevelIndexFile) std::rewind(Game.LevelIndexFile);
    if (listed) KeepIndex();
    Game.GameMode = ModeTitle;
}

void IndexPackFolder(const char* name) {
    char folder[256];
    LevelsFolder(folder);
    AppendPath(folder, name);
    AppendPath(folder, "\\");
    IndexLine("[NEXT]");
    IndexLine(name);
    IndexLine(folder);

    char pattern[256];
    CopyPath(pattern, folder);
    AppendPath(pattern, "*.lev");
    LogText("***", 1);
    LogText("Searching for levels in dir", 1);
    LogText(pattern, 1);

    for (int k = 1; k <= kSortSlots; k++) {
        Game.SortKeys[k] = 999999;
        Game.SortOrder[k] = 0;
    }
    Game.levpaktot = 0;

    WIN32_FIND_DATAW found;
    HANDLE listing = StartListing(pattern, found);
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            ListedName file;
            if (!NameFromListing(found, file)) continue;
            // Only plain files are levels: a pipe or a device would stop the scan, or never end.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) {
                LogLeftOut("not a plain file", file);
                continue;
            }
            if (Game.levpaktot == kSortSlots) {
                LogText("Left out, more than 999 level files in dir", 1);
                break;
            }
            LogText(file, 0);
            LogText(":", 0);
            char path[sizeof(folder) + sizeof(file)];
            CopyPath(path, folder);
            AppendPath(path, file);
            ReadLevelHeader(path);
            // An entry whose path or name would not read back whole from the
            // index is left out, so that it cannot shift the entries after it.
            size_t nameLength = std::strlen(Game.LevelName);
            bool nameEnds = nameLength > 0 && Game.LevelName[nameLength - 1] == '\n';
            bool nameCut = nameLength == kLongestIndexLine && !nameEnds;
            if (std::strlen(path) + 1 > kLongestIndexLine || nameCut) {
                LogLeftOut("path or name too long", file);
                continue;
            }
            // Nor may its name read as a marker.
            if (BeginsWithMarker(Game.LevelName)) {
                LogLeftOut("name begins with a marker", file);
                continue;
            }
            Game.levpaktot++;
            IndexLine(path);
            IndexText(Game.LevelName);
            if (!nameEnds) IndexText("\n");  // a name on the file's last line may lack its end
            IndexText("\n");
            LogNumber(Game.HeaderScore, 1);

            int32_t position = 1;
            for (int32_t j = 1; j <= Game.levpaktot - 1; j++)
                if (Game.HeaderScore > Game.SortKeys[j]) position = j + 1;
            for (int32_t k = kSortSlots; k > position; k--) {
                Game.SortKeys[k] = Game.SortKeys[k - 1];
                Game.SortOrder[k] = Game.SortOrder[k - 1];
            }
            Game.SortKeys[position] = Game.HeaderScore;
            Game.SortOrder[position] = Game.levpaktot;
        } while (FindNextFileW(listing, &found));
    }
    FindClose(listing);
    LogText("End of files", 1);
    LogText("-------", 1);

    IndexLine("[Sort]");
    LogText("Sorted Files", 1);
    LogText("-------", 1);
    for (int32_t k = 1; k <= Game.levpaktot; k++) {
        LogNumber(Game.SortOrder[k], 1);
        IndexNumber(Game.SortOrder[k]);
    }
    LogText("", 1);
    LogText("-------", 1);
    IndexLine("[Total]");
    IndexNumber(Game.levpaktot);
}

void ReadLevelHeader(const char* path) {
    LogText("Gaining info from level - ", 0);
    LogText(path, 1);
    FILE* file = ce::fopen(path, "rt");
    if (!file) {
        Game.QuitRequested = 1;
        ReportEndingFailure(path, FailureReason("cannot be opened").c_str());
        return;
    }
    ReadLine(file);
    if (IsCurrentLayout(Game.LineBuffer)) {
        ReadLine(file);
        Game.HeaderScore = ReadNumber(Game.LineBuffer);
        ReadLine(file);
        CopyText(Game.LevelAuthor, Game.LineBuffer);
        ReadLine(file);
        CopyText(Game.LevelName, Game.LineBuffer);
    } else {
        CopyText(Game.LevelName, Game.LineBuffer);
    }
    ce::fclose(file);
}

void SeekPack(int32_t pack) {
    long position = 0;
    if (Game.LevelIndexFile) {
        std::rewind(Game.LevelIndexFile);
        position = std::ftell(Game.LevelIndexFile);
    }
    LogText("Seek=", 0);
    LogNumber(static_cast<int32_t>(position), 1);
    for (int32_t found = 0; found < pack;) {
        if (!ReadLine(Game.LevelIndexFile)) break;
        if (StartsWith(Game.LineBuffer, "[NEXT]")) found++;
    }
}

int32_t FindLevelFileNumber(int32_t slot) {
    SkipTo("[Sort]");
    // A slot beyond the pack's list stops at its "[Total]", so the total read
    // is this pack's and not the next one's; the index's end stops it too.
    bool atTotal = false;
    for (int32_t k = 0; k < slot && !atTotal; k++) {
        if (!ReadLine(Game.LevelIndexFile)) break;
        atTotal = StartsWith(Game.LineBuffer, "[Total");
    }
    int32_t number = slot > 0 && !atTotal ? ReadNumber(Game.LineBuffer) : 0;
    LogText("Found Level Number, for slot ", 0);
    LogNumber(slot, 0);
    LogText(" = ", 0);
    LogNumber(number, 1);
    if (!atTotal) SkipTo("[Total");
    ReadLine(Game.LevelIndexFile);
    Game.levpaktot = ReadNumber(Game.LineBuffer);
    return number;
}

void ReadIndexEntry(int32_t fileNumber) {
    Game.LevelPath[0] = 0;
    // A number beyond the pack's entries (from a damaged line) finds none.
    int32_t k = 0;
    for (; k < fileNumber; k++) {
        if (!ReadEntryLine()) break;
        CopyText(Game.LevelPath, Game.LineBuffer);
        if (!ReadEntryLine()) break;
        CopyText(Game.LevelName, Game.LineBuffer);
        if (!ReadEntryLine()) break;
    }
    if (k < fileNumber) Game.LevelPath[0] = 0;
    // No level found (an empty pack): no name of another pack's level stays on show.
    if (Game.LevelPath[0] == 0) Game.LevelName[0] = 0;
    DropLineEnd(Game.LevelPath);
}

void LookUpLevel(int32_t pack, int32_t slot) {
    SeekPack(pack);
    ReadPackLines();
    int32_t number = FindLevelFileNumber(slot);
    SeekPack(pack);
    ReadPackLines();
    ReadIndexEntry(number);
}
