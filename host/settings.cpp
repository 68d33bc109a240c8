// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/settings.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/services/safe_files.h"

namespace {
// A settings file is a few short lines.
constexpr size_t kLargestSettings = 4 << 10;
// No screen is this many times the phone's.
constexpr int kLargestScale = 16;

// Strips the carriage return too, since getline splits only at the newline and would leave one on
// each line of a CRLF file. Text that is all blanks gives "".
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r"), last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Accepts decimal text only when all of it is a number within the range: "3x" stops at the x and
// is refused. A number too large for long comes back as the largest long and fails the range test.
// On refusal value is untouched, so a default already in it stands.
bool ParseNumber(const std::string& text, int lowest, int highest, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || parsed < lowest || parsed > highest) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Takes just these two lowercase words; "Yes" or "1" is refused and leaves value as it was.
bool ParseYesNo(const std::string& text, bool& value) {
    if (text != "yes" && text != "no") return false;
    value = text == "yes";
    return true;
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }
}  // namespace

// Starts from the defaults and overwrites them line by line, so when a name is given twice the
// last valid line wins.
WindowSettings ParseSettings(const std::string& text, std::vector<std::string>& problems) {
    WindowSettings settings;
    std::istringstream lines(text);
    std::string line;
    // Blank lines and comments are counted too, so the number in a problem matches the line in the
    // file.
    for (int number = 1; std::getline(lines, line); number++) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        size_t equals = line.find('=');
        // Without an equals sign the whole line becomes the name and the value stays empty; the
        // test below then refuses it.
        std::string name = Trimmed(line.substr(0, equals)), value = equals == std::string::npos ? "" : Trimmed(line.substr(equals + 1));
        // A value is parsed only once its name matches, so an unknown name and a bad value both
        // end as false and are reported alike.
        bool read = equals != std::string::npos &&
                    ((name == "scale" && ParseNumber(value, 1, kLargestScale, settings.scale)) ||
                     (name == "fullscreen" && ParseYesNo(value, settings.fullScreen)) ||
                     (name == "volume" && ParseNumber(value, 0, WindowSettings::kFullVolume, settings.volume)) ||
                     (name == "muted" && ParseYesNo(value, settings.muted)));
        if (!read) problems.push_back("line " + std::to_string(number) + ": \"" + line + "\" is no setting this game has");
    }
    return settings;
}

// The names and the yes/no words must stay those ParseSettings knows, or saved settings would be
// skipped at the next reading.
std::string SettingsText(const WindowSettings& settings) {
    return "# Moxtrel's window, as it was when the game last ended\n"
           "scale = " + std::to_string(settings.scale) + "\nfullscreen = " + YesNo(settings.fullScreen) +
           "\nvolume = " + std::to_string(settings.volume) + "\nmuted = " + YesNo(settings.muted) + "\n";
}

// A missing file or an empty path gives the defaults without a message, while a file that is there
// but cannot be read gives them with one.
WindowSettings ReadSettings(const std::string& path, std::vector<std::string>& messages) {
    std::string text, error;
    if (path.empty() || access(path.c_str(), F_OK) != 0) return WindowSettings{};
    if (!safe_files::ReadPlainFile(path, kLargestSettings, text, error)) {
        messages.push_back(path + ": cannot be read (" + error + "); the window starts as it first did");
        return WindowSettings{};
    }
    std::vector<std::string> problems;
    WindowSettings settings = ParseSettings(text, problems);
    for (const std::string& problem : problems) messages.push_back(path + " " + problem + "; the line is skipped");
    return settings;
}

bool WriteSettings(const std::string& path, const WindowSettings& settings, std::string& error) {
    std::error_code made;
    // The error code keeps a failure here from throwing; it is not examined, and the result comes
    // from ReplaceFile alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
    return safe_files::ReplaceFile(path, SettingsText(settings), error);
}
