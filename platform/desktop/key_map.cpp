// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/key_map.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

#include "platform/api/winuser.h"
#include "platform/services/key_script.h"

namespace {
// The window's own keys in a key config, beside the phone keys' script names.
struct WindowKey {
    const char* name;
    int key;
};
constexpr WindowKey kWindowKeys[] = {{"FullScreen", kFullScreenKey}, {"Screenshot", kScreenshotKey},
                                     {"Help", kHelpKey},             {"Quieter", kQuieterKey},
                                     {"Louder", kLouderKey},         {"Mute", kMuteKey}};
// SDL's longest key names have three words ("Keypad Memory Store").
constexpr size_t kMostWordsInAName = 3;

// The window's own names win over the key script's. ApplyKeyConfig takes kNoPhoneKey from here as
// an unknown name, so no entry of kWindowKeys may carry that value.
int ConfigPhoneKey(const std::string& name) {
    for (const WindowKey& key : kWindowKeys)
        if (name == key.name) return key.key;
    return KeyFromName(name);
}

// Cuts blanks and tabs at both ends, and the '\r' that std::getline leaves on a line ended by
// "\r\n". Text of nothing but these has no first character to keep and gives "".
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r"), last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Host key names split at blanks, each the longest run of words SDL knows ("Left Shift" before "Left").
bool ParseHostKeys(const std::string& text, HostKeyLookup hostKey, std::vector<int>& keys, std::string& problem) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) {
        problem = "no host key after '='";
        return false;
    }
    for (size_t at = 0; at < words.size();) {
        size_t taken = 0;
        // Tries three words, then two, then one, or fewer near the end of the line. With SDL's
        // names, "Left Shift A" is unknown as a whole, "Left Shift" is found, taken becomes 2 and
        // the next round starts at "A".
        for (size_t count = std::min(kMostWordsInAName, words.size() - at); count > 0 && !taken; count--) {
            std::string name = words[at];
            for (size_t i = 1; i < count; i++) name += " " + words[at + i];
            int key = hostKey(name.c_str());
            if (key == kUnknownHostKey) continue;
            keys.push_back(key);
            taken = count;
        }
        // Not even the single word is a key. Keys found earlier on the line are still in keys, so
        // a caller must not use the list after false.
        if (!taken) {
            problem = "unknown host key \"" + words[at] + "\"";
            return false;
        }
        at += taken;
    }
    return true;
}
}  // namespace

const std::vector<KeyRow>& KeyTable() {
    static const std::vector<KeyRow> table = {
        {{"Up, Down, Left, Right", "arrow keys"},
         {{SDLK_UP, VK_UP}, {SDLK_DOWN, VK_DOWN}, {SDLK_LEFT, VK_LEFT}, {SDLK_RIGHT, VK_RIGHT}}},
        {{"Action", "Enter"}, {{SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}}},
        {{"Soft 1 / Soft 2", "F1 / F2"}, {{SDLK_F1, VK_F1}, {SDLK_F2, VK_F2}}},
        {{"Back", "Esc or Backspace"}, {{SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_ESCAPE}}},
        {{"0 to 9", "digits or keypad digits"},
         {{SDLK_0, '0'},    {SDLK_1, '1'},    {SDLK_2, '2'},    {SDLK_3, '3'},    {SDLK_4, '4'},
          {SDLK_5, '5'},    {SDLK_6, '6'},    {SDLK_7, '7'},    {SDLK_8, '8'},    {SDLK_9, '9'},
          {SDLK_KP_0, '0'}, {SDLK_KP_1, '1'}, {SDLK_KP_2, '2'}, {SDLK_KP_3, '3'}, {SDLK_KP_4, '4'},
          {SDLK_KP_5, '5'}, {SDLK_KP_6, '6'}, {SDLK_KP_7, '7'}, {SDLK_KP_8, '8'}, {SDLK_KP_9, '9'}}},
        {{"*", "* (typed), keypad * or F8"}, {{SDLK_ASTERISK, VK_F8}, {SDLK_KP_MULTIPLY, VK_F8}, {SDLK_F8, VK_F8}}},
        {{"#", "# (typed) or F9"}, {{SDLK_HASH, VK_F9}, {SDLK_F9, VK_F9}}},
        {{"Record (quit)", "F10"}, {{SDLK_F10, VK_F10}}},
        {{"Volume Down / Up", "F7 / F6"}, {{SDLK_F7, VK_F7}, {SDLK_F6, VK_F6}}},
        {{"Call / Hang up", "F3 / F4"}, {{SDLK_F3, VK_F3}, {SDLK_F4, VK_F4}}},
        {{"Home", "Home"}, {{SDLK_HOME, VK_LWIN}}},
        {{"(full screen)", "F11"}, {{SDLK_F11, kFullScreenKey}}},
        {{"(screenshot)", "F12"}, {{SDLK_F12, kScreenshotKey}}},
        // Keys no phone key uses and no level name is typed with.
        {{"(the keys shown)", "? or /"}, {{SDLK_SLASH, kHelpKey}, {SDLK_QUESTION, kHelpKey}}},
        {{"(quieter / louder)", "Page Down / Page Up"}, {{SDLK_PAGEDOWN, kQuieterKey}, {SDLK_PAGEUP, kLouderKey}}},
        {{"(sound off / on)", "End"}, {{SDLK_END, kMuteKey}}},
    };
    return table;
}

// Asks a map built once from the table and never rebound, so a key config applied to another
// KeyMap does not show here.
int PhoneKeyFor(int hostKey) {
    static const KeyMap defaults;
    return defaults.PhoneKeyFor(hostKey);
}

KeyMap::KeyMap() {
    for (const KeyRow& row : KeyTable()) bindings_.insert(bindings_.end(), row.bindings.begin(), row.bindings.end());
}

int KeyMap::PhoneKeyFor(int hostKey) const {
    for (const KeyBinding& binding : bindings_)
        if (binding.hostKey == hostKey) return binding.phoneKey;
    return kNoPhoneKey;
}

void KeyMap::Bind(int phoneKey, const std::vector<int>& hostKeys) {
    // Two kinds of binding go: the phone key's old host keys, and whatever these host keys stood
    // for, since PhoneKeyFor stops at the first match and an old entry would hide the new one.
    // Bind(VK_RETURN, {SDLK_UP}) on the defaults drops Return, keypad Enter and the Up arrow's
    // entry, which leaves VK_UP with no host key.
    std::erase_if(bindings_, [&](const KeyBinding& binding) {
        return binding.phoneKey == phoneKey ||
               std::find(hostKeys.begin(), hostKeys.end(), binding.hostKey) != hostKeys.end();
    });
    for (int hostKey : hostKeys) bindings_.push_back({hostKey, phoneKey});
}

bool ApplyKeyConfig(const std::string& text, HostKeyLookup hostKey, KeyMap& map, std::vector<std::string>& problems) {
    std::istringstream lines(text);
    std::string line;
    // The caller's list may already hold problems, so the result compares its length with this and
    // not with zero.
    size_t before = problems.size();
    // The number rises on blank and comment lines too, so it matches the line in the text.
    for (int number = 1; std::getline(lines, line); number++) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;  // a '#' further on is the host key of that name
        // The first '=' divides the line, so the host key of that name can follow it: "Mute = ="
        // leaves "=" for ParseHostKeys.
        size_t equals = line.find('=');
        std::string problem;
        std::vector<int> hostKeys;
        int phoneKey = kNoPhoneKey;
        if (equals == std::string::npos) {
            problem = "no '=' (write PHONE KEY = HOST KEY...)";
        } else if ((phoneKey = ConfigPhoneKey(Trimmed(line.substr(0, equals)))) == kNoPhoneKey) {
            problem = "unknown phone key \"" + Trimmed(line.substr(0, equals)) + "\"";
        } else if (ParseHostKeys(line.substr(equals + 1), hostKey, hostKeys, problem)) {
            // Reached only when the whole right side was understood: one unknown host key leaves
            // the map as it was for this line. ParseHostKeys refuses an empty list, which Bind
            // would take as removing the phone key's host keys.
            map.Bind(phoneKey, hostKeys);
        }
        if (!problem.empty()) problems.push_back("line " + std::to_string(number) + ": " + problem);
    }
    return problems.size() == before;
}
