// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host/user_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "platform/services/safe_files.h"

namespace fs = std::filesystem;

namespace {
// The installed files this player folder has had, one relative path a line,
// so that a file the player removed does not come back.
constexpr const char* kInstalledList = ".installed-files";
constexpr const char* kPartSuffix = ".part";
// The game's paths hold 255 characters; its longest own name after the
// program folder, levs\MyLevels\Editmode.txt, and a pack's folder and level
// file need room after it.
constexpr size_t kLongestProgramFolder = 200;
// A name a line: room for tens of thousands of installed files.
constexpr size_t kLargestInstalledList = 4 << 20;
// The largest file a level pack holds (a whole-grid level, a logo) fits many times over.
constexpr size_t kLargestInstalledFile = 4 << 20;

std::string Home() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// An XDG base folder: the variable when it holds an absolute path, else the default under the home.
std::string BaseFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return (fs::path(value) / "moxtrel").string();
    std::string home = Home();
    return home.empty() ? "" : (fs::path(home) / underHome / "moxtrel").string();
}

bool HasLevels(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "levs", error);
}

bool Writable(const fs::path& folder) {
    return access(folder.c_str(), W_OK) == 0 && access((folder / "levs").c_str(), W_OK) == 0;
}

bool Present(const fs::path& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The installed-files list, or false (said in problems) when one is there
// but cannot be read: without it a seeding would bring back what the player removed.
bool ReadList(const fs::path& path, std::set<std::string>& names, std::string& problems) {
    std::string text, error;
    if (!Present(path)) return true;
    if (!safe_files::ReadPlainFile(path, kLargestInstalledList, text, error)) {
        problems += "cannot read " + path.string() + ": " + error + "; nothing is copied from the installation\n";
        return false;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) names.insert(line);
    return true;
}

// Makes the folders above a copy, or finds them there: each must be a folder
// in the player's own (a link is followed only when it leads inside it).
bool MakeFolders(const fs::path& player, const fs::path& name, std::string& problem) {
    fs::path folder = player;
    std::string root = fs::weakly_canonical(player).string() + "/";
    for (const fs::path& part : name.parent_path()) {
        folder /= part;
        std::error_code error;
        fs::create_directory(folder, error);
        std::string resolved = fs::weakly_canonical(folder, error).string() + "/";
        if (error || !fs::is_directory(folder, error) || resolved.compare(0, root.size(), root) != 0) {
            problem = "cannot copy to " + (player / name).string() + ": " + folder.string() +
                      " is not a folder of your own\n";
            return false;
        }
    }
    return true;
}

// Copies an installed file to NAME.part beside its place, made new: no link or
// special file planted there is written through.
bool Stage(const fs::path& from, const fs::path& player, const fs::path& name, std::string& problem) {
    if (!MakeFolders(player, name, problem)) return false;
    fs::path part = (player / name).string() + kPartSuffix;
    std::string text, error;
    bool read = safe_files::ReadPlainFile(from, kLargestInstalledFile, text, error);
    if (read && safe_files::ReplaceFile(part, text, error)) return true;
    problem = "cannot copy " + from.string() + " to " + (player / name).string() + ": " + error + "\n";
    return false;
}
}  // namespace

std::string UserDataFolder() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

std::string UserConfigFolder() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

ProgramFolders ChooseProgramFolders(const std::string& executable, const std::string& installedData) {
    fs::path own = fs::path(executable).parent_path();
    fs::path installed;
    if (HasLevels(own)) {
        if (Writable(own)) return {own.string(), (own / "audio").string(), ""};
        installed = own;
    } else if (HasLevels(own / installedData)) {
        installed = (own / installedData).lexically_normal();
    } else {
        return {own.string(), (own / "audio").string(), ""};  // nothing to play: the game says so itself
    }
    return {UserDataFolder(), (installed / "audio").string(), installed.string()};
}

bool UpdateUserFolder(const ProgramFolders& folders, std::string& error, std::string& problems) {
    if (folders.installed.empty()) return true;
    if (folders.program.empty()) {
        error = "no home folder to keep your files in (set HOME or XDG_DATA_HOME)";
        return false;
    }
    fs::path player = folders.program, installed = folders.installed;
    std::error_code failure;
    fs::create_directories(player / "levs", failure);
    if (failure || !fs::is_directory(player / "levs")) {
        error = "cannot make the folder for your files, " + (player / "levs").string() + ": " + failure.message();
        return false;
    }
    std::set<std::string> had;
    if (!ReadList(player / kInstalledList, had, problems)) return true;
    // Every copy is staged first, then the list names them, then they are put
    // in place: a seeding cut short leaves either nothing listed or staged
    // copies the next start finishes, and a listed file that is missing
    // without its staged copy is one the player removed.
    std::set<std::string> listed = had;
    std::vector<std::string> staged;
    fs::recursive_directory_iterator it(installed / "levs", failure), end;
    for (; !failure && it != end; it.increment(failure)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        std::string name = it->path().lexically_relative(installed).string();
        fs::path target = player / name, part = target.string() + kPartSuffix;
        bool unfinished = had.count(name) && !Present(target) && Present(part);
        if (had.count(name) && !unfinished) continue;
        std::string problem;
        if (Present(target) || Stage(it->path(), player, name, problem)) listed.insert(name);
        if (!Present(target) && problem.empty()) staged.push_back(name);
        problems += problem;
    }
    if (failure) problems += "cannot read " + (installed / "levs").string() + ": " + failure.message() + "\n";
    if (listed == had && staged.empty()) return true;
    std::string text, reason;
    for (const std::string& name : listed) text += name + "\n";
    bool noted = safe_files::ReplaceFile(player / kInstalledList, text, reason);
    if (!noted) problems += "cannot write " + (player / kInstalledList).string() + ": " + reason + "\n";
    for (const std::string& name : staged) {
        fs::path target = player / name, part = target.string() + kPartSuffix;
        // Unlisted, a staged copy goes: the next start stages it again. Listed, it stays for the next start to finish.
        if (!noted) unlink(part.c_str());
        else if (!safe_files::SyncAndRename(part, target))
            problems += "cannot copy to " + target.string() + ": " + std::strerror(errno) + "\n";
    }
    return true;
}

std::string ProgramFolderProblem(const std::string& folder) {
    if (folder.find('\\') != std::string::npos)
        return folder + ": a program folder whose path holds a '\\' cannot be used (the game reads it as a separator)";
    if (folder.size() > kLongestProgramFolder)
        return folder + ": a program folder's path may be at most " + std::to_string(kLongestProgramFolder) +
               " bytes long, for the game's paths to hold its files";
    return "";
}

bool UpdateUserFolderSaying(const ProgramFolders& folders) {
    std::string error, problems;
    bool ready = UpdateUserFolder(folders, error, problems);
    std::istringstream lines(problems);
    for (std::string line; std::getline(lines, line);) std::fprintf(stderr, "moxtrel: %s\n", line.c_str());
    if (!ready) std::fprintf(stderr, "moxtrel: %s\n", error.c_str());
    return ready;
}
