// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program lives, as the host gives it, and phone paths on the host.
#pragma once
#include <string>

namespace paths {
// The host path of the program file, e.g. /home/ann/moxtrel/moxtrel.
void SetModulePath(const std::string& hostPath);
// Paths under the host folder `from` lead to the host folder `to` instead: an
// installed copy's sounds are read where they were installed.
void MapFolder(const std::string& from, const std::string& to);
// A phone path ('\' separators) as a host path ('/' separators).
std::string ToHost(const char* phonePath);
// Whether the host path, its links followed, lies in the program's folder
// (any path does while no program path is set). A path that leads nowhere is
// judged by its folder.
bool InProgramFolder(const std::string& hostPath);
}  // namespace paths
