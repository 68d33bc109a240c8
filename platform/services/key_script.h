// Key scripts: which phone keys are down in which pass of the mode loop.
//   PASS KEY...   or   FIRST-LAST KEY...   ('#' starts a comment)
#pragma once
#include <string>
#include <vector>

struct KeyScriptEntry {
    int first;
    int last;
    std::vector<int> keys;  // virtual-key codes
};

struct KeyScript {
    std::vector<KeyScriptEntry> entries;
    // The keys down in a pass, in ascending key code, each once: a look-up in
    // the index ParseKeyScript makes, whatever the script's length.
    std::vector<int> KeysAt(int pass) const;

    // From pass `first` on, until the next span's first, these keys are down.
    struct Span {
        int first;
        std::vector<int> keys;
    };
    std::vector<Span> spans;  // in ascending first; made from entries by ParseKeyScript
};

// Parses a script; on a bad line returns false with "line N: ..." in error.
bool ParseKeyScript(const std::string& text, KeyScript& script, std::string& error);

// Key names as scripts write them ("Up", "Soft1", "7"); nullptr for a code without one.
const char* KeyName(int virtualKey);
int KeyFromName(const std::string& name);  // -1 when unknown
// The phone's keys in table order, for help texts and recording.
const std::vector<int>& PhoneKeys();
