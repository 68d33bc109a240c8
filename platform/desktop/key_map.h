// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard's keys for the phone's keys. One table gives the window's
// default key mapping and its help: each row is a line of `moxtrel --help`
// and of the README's key table, with the host keys it covers. A key config
// file changes the mapping.
#pragma once
#include <string>
#include <vector>

// What a host key stands for: a phone key's virtual-key code (0 and up), or one of these.
constexpr int kNoPhoneKey = -1;
constexpr int kFullScreenKey = -2;  // the window's own: full screen on or off
constexpr int kScreenshotKey = -3;  // the window's own: save a screenshot
constexpr int kHelpKey = -4;        // the window's own: the keys of this screen, shown or put away
constexpr int kQuieterKey = -5;     // the window's own: the master volume, down a step
constexpr int kLouderKey = -6;      // the window's own: the master volume, up a step
constexpr int kMuteKey = -7;        // the window's own: sound off or on again

struct KeyHelp {
    const char* phone;
    const char* keyboard;
};

struct KeyBinding {
    int hostKey;   // an SDL key code; a typed '*' or '#' comes as that character's code
    int phoneKey;  // a virtual-key code, or one of the window's own keys above
};

struct KeyRow {
    KeyHelp help;
    std::vector<KeyBinding> bindings;
};

const std::vector<KeyRow>& KeyTable();
// What the host key stands for in the table; kNoPhoneKey for a key in no row.
int PhoneKeyFor(int hostKey);

// The host keys in use: the table's, as a key config changed them.
class KeyMap {
public:
    KeyMap();
    int PhoneKeyFor(int hostKey) const;
    // These host keys, and no others, stand for the phone key from now on.
    void Bind(int phoneKey, const std::vector<int>& hostKeys);

private:
    std::vector<KeyBinding> bindings_;
};

// A host key's code for its name, kUnknownHostKey for none: the window's is
// SDL_GetKeyFromName, so the parser itself needs no SDL library.
constexpr int kUnknownHostKey = 0;
using HostKeyLookup = int (*)(const char* name);

// A key config: lines of "PHONE KEY = HOST KEY...", and comment lines starting with '#'.
// Phone keys go by their key script names (and the window's own: FullScreen,
// Screenshot, Help, Quieter, Louder, Mute), host
// keys by the names SDL gives them ("Return", "Space", "Keypad 8"). The good
// lines change the map, in order; a bad line is skipped and is in problems, as
// "line N: ...". False when a line was skipped.
bool ApplyKeyConfig(const std::string& text, HostKeyLookup hostKey, KeyMap& map, std::vector<std::string>& problems);
