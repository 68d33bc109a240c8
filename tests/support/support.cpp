// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "app/shell.h"
#include "core/game_state.h"
#include "platform/api/display.h"
#include "platform/headless/headless.h"
#include "platform/services/paths.h"

// Gives tests a fresh game, temporary folders, and helpers to make input files and read back what
// a run leaves. In-process tests call ResetGame first, then UseProgramFolder to point the game at
// a TempFolder; RunMoxtrel instead starts the built program through the shell. Files are passed
// around as whole strings, and the JSON helpers pick single values out of such text.
void ResetGame() {
    // The handles go first, as rebuilding the state would lose them. Building the new state in the
    // same place gives every field its default while references to Game stay good.
    if (Game.DebugLog) std::fclose(Game.DebugLog);
    if (Game.LevelIndexFile) std::fclose(Game.LevelIndexFile);
    Game.~GameState();
    new (&Game) GameState();
    UseHeadlessBackend(HeadlessConfig{});
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "moxtrel-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    char* made = mkdtemp(pattern.data());
    path_ = made ? made : "";
}

TempFolder::~TempFolder() {
    // With an error code these calls report failure without throwing, which must not happen in a
    // destructor.
    std::error_code error;
    // A test may have made the folder read-only, and then its entries could not be removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

void AddSounds(const TempFolder& folder) {
    std::filesystem::copy(MOXTREL_SOUNDS, folder / "audio", std::filesystem::copy_options::recursive);
}

void UseProgramFolder(const TempFolder& folder) {
    paths::SetModulePath(folder / "moxtrel");
    InitGame(nullptr);  // without a window the display stays closed: paths and log only
}

std::string LogSoFar(const TempFolder& folder) {
    // The file is read through a second stream, which does not see text still waiting in the log's
    // buffer.
    if (Game.DebugLog) std::fflush(Game.DebugLog);
    return ReadFile(folder / "debuglog.txt");
}

std::string PhonePath(const std::string& hostPath) {
    std::string phone = hostPath;
    std::replace(phone.begin(), phone.end(), '/', '\\');
    return phone;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string MakeBmp(int width, int height, const std::vector<uint32_t>& rgb, int bits, bool topDown,
                    std::vector<uint32_t> palette) {
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits need 9 bytes and take 12.
    int stride = ((width * bits + 31) / 32) * 4;
    int paletteBytes = static_cast<int>(palette.size()) * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. Filling with zeros also sets the
    // row padding and each header field not written below.
    std::string out(54 + paletteBytes + static_cast<size_t>(stride) * height, '\0');
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; i++) out[at + i] = static_cast<char>(v >> (8 * i));
    };
    out[0] = 'B', out[1] = 'M';
    put(2, static_cast<uint32_t>(out.size()), 4);
    put(10, 54 + paletteBytes, 4);
    put(14, 40, 4);
    put(18, width, 4);
    // A negative height marks a picture stored from the top row down.
    put(22, topDown ? -height : height, 4);
    put(26, 1, 2);
    put(28, bits, 2);
    put(46, static_cast<uint32_t>(palette.size()), 4);
    for (size_t i = 0; i < palette.size(); i++) put(54 + i * 4, palette[i], 4);
    for (int y = 0; y < height; y++) {
        // Otherwise the last row comes first: with a height of 3, row 0 is stored as row 2.
        int fileRow = topDown ? y : height - 1 - y;
        size_t row = 54 + paletteBytes + static_cast<size_t>(fileRow) * stride;
        for (int x = 0; x < width; x++) {
            uint32_t v = rgb[static_cast<size_t>(y) * width + x];
            if (bits == 24) put(row + x * 3, v, 3);
            else if (bits == 32) put(row + x * 4, v, 4);
            else if (bits == 8) out[row + x] = static_cast<char>(v);
            else if (bits == 4) out[row + x / 2] = static_cast<char>(out[row + x / 2] | (x % 2 ? v : v << 4));
        }
    }
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

RunResult RunMoxtrel(const std::vector<std::string>& args) {
    TempFolder scratch;
    std::string command = "'" MOXTREL_BIN "'";
    // Each argument stands in single quotes for the shell, so it must not contain one itself.
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " 2>'" + (scratch / "stderr") + "' </dev/null";
    int status = std::system(command.c_str());
    // The text is read while the scratch folder still exists; it is removed on return. -1 stands
    // for a command that did not exit normally.
    RunResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(scratch / "stderr")};
    return result;
}

long JsonNumber(const std::string& json, const std::string& name) {
    // Matches the first such key at any depth, with no space allowed after the colon.
    std::string key = "\"" + name + "\":";
    size_t at = json.find(key);
    if (at == std::string::npos) return -999999999;
    return std::strtol(json.c_str() + at + key.size(), nullptr, 10);
}

// Returns a value as written, quotes and brackets included. For name a, {"a":[1,"x]"],"b":2} gives
// [1,"x]"]: the bracket inside the string is not counted, and the outer one brings the depth back
// to 0. Braces are not counted, so it suits numbers, strings and arrays, not an object on its own.
std::string JsonRaw(const std::string& json, const std::string& name) {
    std::string key = "\"" + name + "\":";
    size_t at = json.find(key);
    if (at == std::string::npos) return "";
    at += key.size();
    int depth = 0;
    bool quoted = false;
    for (size_t end = at; end < json.size(); end++) {
        char c = json[end];
        if (quoted) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') end++;
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            depth++;
        } else if (c == ']') {
            depth--;
        }
        // A closing bracket or quote belongs to the value; a comma or brace after it does not.
        if (depth == 0 && !quoted && (c == ']' || c == '"' || c == ',' || c == '}'))
            return json.substr(at, end - at + (c == ',' || c == '}' ? 0 : 1));
    }
    return json.substr(at);
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
