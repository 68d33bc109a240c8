// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window's settings kept between runs, in settings.conf in the player's
// config folder: lines of "NAME = VALUE" (scale, fullscreen, volume, muted).
#pragma once
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"

// The settings the text gives; a line that is not one of them, or a value
// out of its range, is skipped and named in problems ("line N: ...").
WindowSettings ParseSettings(const std::string& text, std::vector<std::string>& problems);
std::string SettingsText(const WindowSettings& settings);

// The file read, with the defaults for what it does not give (or when there
// is none); why a file or a line was not used, naming the file, goes to messages.
WindowSettings ReadSettings(const std::string& path, std::vector<std::string>& messages);
// Written whole, its folder made first; false, with why in error, when the old file stays.
bool WriteSettings(const std::string& path, const WindowSettings& settings, std::string& error);
