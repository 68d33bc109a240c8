// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The player's keys.conf, read once at the start of a window.
#pragma once
#include <string>
#include <vector>

#include "platform/desktop/key_map.h"

// The key map with the changes the file at `path` makes; with no file the
// default keys. A file that cannot be read (a pipe, a device, a folder, one
// larger than any key map) is not used, and a bad line is skipped: why,
// naming the file (and the line), goes to messages.
// Host keys are named as hostKey knows them.
KeyMap ReadKeyConfig(const std::string& path, HostKeyLookup hostKey, std::vector<std::string>& messages);
