#include "host/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {
// The installed files this player folder has had, one relative path a line,
// so that a file the player removed does not come back.
constexpr const char* kInstalledList = ".installed-files";
constexpr const char* kPartSuffix = ".part";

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

std::set<std::string> ReadList(const fs::path& path) {
    std::set<std::string> names;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) names.insert(line);
    return names;
}

// Copies through a temporary name, so that a copy cut short is never taken for the player's file.
bool CopyNew(const fs::path& from, const fs::path& to, std::string& problem) {
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    fs::path part = to.string() + kPartSuffix;
    if (!error) fs::copy_file(from, part, fs::copy_options::overwrite_existing, error);
    // The installed files may be read-only; the player's copies are theirs to change.
    if (!error) fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    if (!error) fs::rename(part, to, error);
    if (!error) return true;
    fs::remove(part, error);
    problem = "cannot copy " + from.string() + " to " + to.string() + "\n";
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
    std::set<std::string> had = ReadList(player / kInstalledList);
    std::ofstream list(player / kInstalledList, std::ios::app);
    fs::recursive_directory_iterator it(installed / "levs", failure), end;
    for (; !failure && it != end; it.increment(failure)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        std::string name = it->path().lexically_relative(installed).string();
        if (had.count(name)) continue;
        fs::path target = player / name;
        std::string problem;
        if (fs::exists(target, ignored) || CopyNew(it->path(), target, problem)) list << name << "\n";
        problems += problem;
    }
    if (failure) problems += "cannot read " + (installed / "levs").string() + ": " + failure.message() + "\n";
    return true;
}
