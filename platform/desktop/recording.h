// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A session in the window written as a key script: for each pass with keys
// down, a line with the pass, its keys and the tick it ended at, and at the
// end a Record key at the pass after the last, so that a replay runs the
// same passes and stops where the session stopped.
#pragma once
#include <string>
#include <utility>

#include "platform/api/wintypes.h"
#include "platform/services/key_states.h"

class SessionRecording {
public:
    // With an empty path nothing is recorded.
    explicit SessionRecording(std::string path) : path_(std::move(path)) {}
    bool Active() const { return !path_.empty(); }
    // Game thread, at the end of a pass: notes the phone's keys the pass saw.
    void PassEnded(const KeyStates& keys, DWORD tick);
    // Game thread, as a pass begins: a message of the mouse, a command or a
    // typed character that the pass takes, as the key script's line for it.
    void Message(UINT message, WPARAM wParam, LPARAM lParam);
    // After the game thread ended: writes the script; false if it cannot (true when not recording).
    bool Write() const;

private:
    std::string path_, script_;
    int pass_ = 0;
};
