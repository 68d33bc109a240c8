// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the game's files live. Run from its build folder (or any folder of
// its own it may write), the program folder is the executable's. An installed
// copy gives each player a folder of their own instead, made from the
// installed data at the first start and topped up with what a later
// installation adds, never overwriting the player's files.
#pragma once
#include <string>

struct ProgramFolders {
    std::string program;  // the folder the game sees as its own
    std::string audio;    // where its sounds are read from
    // The installed data the program folder was made from; "" when the
    // program folder is the executable's own.
    std::string installed;
};

// $XDG_DATA_HOME/moxtrel (by default ~/.local/share/moxtrel); "" without a home.
std::string UserDataFolder();
// $XDG_CONFIG_HOME/moxtrel (by default ~/.config/moxtrel); "" without a home.
std::string UserConfigFolder();

// The folders for the executable at this host path. installedData is where an
// installation puts the data, relative to the executable's folder.
ProgramFolders ChooseProgramFolders(const std::string& executable, const std::string& installedData);

// Copies every installed file under levs/ that this player folder has not had
// yet, and notes it; files the player has (or removed) are left alone. False,
// with the reason, when the player's folder cannot be made; a file that
// cannot be copied is reported in problems and tried again at the next start.
bool UpdateUserFolder(const ProgramFolders& folders, std::string& error, std::string& problems);
// The same, with each problem, and the reason when the folder cannot be made,
// said on stderr as "moxtrel: ..." lines.
bool UpdateUserFolderSaying(const ProgramFolders& folders);

// Why the game cannot take this host folder as its program folder, or "": a
// '\' in its path would read as a separator in the game's phone paths, and a
// path too long leaves no room in the game's paths for its own file names.
std::string ProgramFolderProblem(const std::string& folder);
