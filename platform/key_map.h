// The keyboard's keys for the phone's keys. One table gives both the window's
// key mapping and its help: each row is a line of `moxtrel --help` and of the
// README's key table, with the host keys it covers.
#pragma once
#include <vector>

// What a host key stands for: a phone key's virtual-key code (0 and up), or one of these.
constexpr int kNoPhoneKey = -1;
constexpr int kFullScreenKey = -2;  // the window's own: full screen on or off

struct KeyHelp {
    const char* phone;
    const char* keyboard;
};

struct KeyBinding {
    int hostKey;   // an SDL key code
    int phoneKey;  // a virtual-key code, or kFullScreenKey
};

struct KeyRow {
    KeyHelp help;
    std::vector<KeyBinding> bindings;
};

const std::vector<KeyRow>& KeyTable();
// What the host key stands for in the table; kNoPhoneKey for a key in no row.
int PhoneKeyFor(int hostKey);
