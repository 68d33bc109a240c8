// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a desktop gives beyond the phone's keys: commands sent to the window
// as WM_COMMAND (from keys no phone key uses, or a key script's Command
// lines), and the system clipboard as text.
#pragma once
#include <string>

#include "platform/api/wintypes.h"

enum HostCommand : WPARAM {
    CommandUndo = 0x8001,  // Ctrl+Z
    CommandRedo,           // Ctrl+Shift+Z, Ctrl+Y
    CommandCopy,           // Ctrl+C
    CommandPaste,          // Ctrl+V
    CommandTestPlay,       // F5
    CommandCheck,          // Ctrl+K
};

struct NamedCommand {
    const char* name;  // as key scripts write it
    HostCommand command;
};
constexpr NamedCommand kHostCommands[] = {{"Undo", CommandUndo},   {"Redo", CommandRedo},
                                          {"Copy", CommandCopy},   {"Paste", CommandPaste},
                                          {"TestPlay", CommandTestPlay}, {"Check", CommandCheck}};

// A notice for the player, as the stand-in shows them (the bar at the window's
// foot, the host's error output, a headless trace): for what the desktop's
// commands have to say.
void HostNotice(const std::string& text);

// Proves a level (the text of its file) in the background where the host can
// (a desktop runs moxtrel-check), and says the verdict as a notice.
void ProveInBackground(const std::string& levelText);

// The clipboard's text: the system's on a desktop, the run's own headless.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();
