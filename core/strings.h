// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Bounded text helpers for the record's fixed-size text fields.
#pragma once
#include <cstddef>

// Appends text to target (an array of size bytes), cutting it off to fit.
void AppendText(char* target, size_t size, const char* text);
// Replaces target with text, cutting it off to fit.
void CopyText(char* target, size_t size, const char* text);

// Paths are never cut, as a cut path names another file, and never start
// from an empty folder, as that would make them relative to wherever the
// program was started. A path that would do either is left empty, which
// opens nothing; both then give false.
// Starts path (an array of size bytes) with a folder.
bool CopyPath(char* path, size_t size, const char* folder);
// Appends text to a path.
bool AppendPath(char* path, size_t size, const char* text);

template <size_t N>
void AppendText(char (&target)[N], const char* text) { AppendText(target, N, text); }
template <size_t N>
void CopyText(char (&target)[N], const char* text) { CopyText(target, N, text); }
template <size_t N>
bool CopyPath(char (&path)[N], const char* folder) { return CopyPath(path, N, folder); }
template <size_t N>
bool AppendPath(char (&path)[N], const char* text) { return AppendPath(path, N, text); }
