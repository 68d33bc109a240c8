// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each pack's progress: the highest level started, in the pack's "inc.val".
// Both functions take the file's folder from Game.PackFolder and log Levtop
// to Game.DebugLog. Without a pack folder (no pack), or when the path would
// not fit, there is no file: nothing is read or written anywhere.
#pragma once

// Reads: PackFolder. Writes: LineBuffer, Levtop (1, and a new file, when
// there is no file yet).
void ReadProgress();
// Reads: PackFolder, Levtop. Writes no field; a file that cannot be written
// is left as it was.
void WriteProgress();
// Touches no field.
bool FileExists(const char* path);
