// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Key scripts: which phone keys are down in which pass of the mode loop.
//   PASS KEY...   or   FIRST-LAST KEY...   ('#' starts a comment)
// and what reaches the window at the start of a pass besides them:
//   PASS Tap X Y          the stylus pressed and lifted at (X, Y) of the 176 x 220 screen
//   PASS Press X Y        pressed there; Drag X Y moves it held, Release X Y lifts it
//   PASS RightTap X Y     the right button likewise: RightPress, RightDrag, RightRelease
//   PASS MiddleTap X Y    the middle button
//   PASS Hover X Y        the pointer moved with no button held
//   PASS Wheel N X Y      the wheel turned N notches (up when positive)
//   PASS Command NAME     a desktop command: Undo Redo Copy Paste TestPlay Check
//   PASS Type TEXT        the text typed on a keyboard: the rest of the line, spaces too
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/api/wintypes.h"

// A window message a line sends.
struct ScriptMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct KeyScriptEntry {
    int first;
    int last;
    std::vector<int> keys;                 // virtual-key codes
    std::vector<ScriptMessage> messages;   // sent at the start of each of its passes
};

struct KeyScript {
    std::vector<KeyScriptEntry> entries;
    // The keys down in a pass, in ascending key code, each once: a look-up in
    // the index ParseKeyScript makes, whatever the script's length.
    std::vector<int> KeysAt(int pass) const;
    // The messages sent at the start of a pass, in the script's order: a
    // look-up in the same index.
    std::vector<ScriptMessage> MessagesAt(int pass) const;

    // From pass `first` on, until the next span's first, these keys are down
    // and these entries (by their place in entries, ascending) send their messages.
    struct Span {
        int first;
        std::vector<int> keys;
        std::vector<size_t> senders;
    };
    std::vector<Span> spans;  // in ascending first; made from entries by ParseKeyScript
};

// A script of a line a pass for far more passes than any level needs.
constexpr size_t kLargestKeyScript = 64 << 20;

// Parses a script; on a bad line returns false with "line N: ..." in error.
bool ParseKeyScript(const std::string& text, KeyScript& script, std::string& error);

// Key names as scripts write them ("Up", "Soft1", "7"); nullptr for a code without one.
const char* KeyName(int virtualKey);
int KeyFromName(const std::string& name);  // -1 when unknown
// The phone's keys in table order, for help texts and recording.
const std::vector<int>& PhoneKeys();
