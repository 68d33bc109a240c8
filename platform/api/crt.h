// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The runtime's streams and file calls, taking the phone's paths (with '\'
// as the separator). Text mode reads a line end with or without a carriage
// return before it. Reading a line goes straight to the runtime (fgets).
#pragma once
#include <cstdio>
#include <functional>

// ce: Windows CE, the phone's system, whose C runtime these calls stand in for.
namespace ce {
FILE* fopen(const char* path, const char* mode);
int fputs(const char* text, FILE* file);
int fprintf(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Non-zero once a write to the stream has failed.
int ferror(FILE* file);
int fclose(FILE* file);
int rename(const char* from, const char* to);
int remove(const char* path);
// Why the last of these calls that failed on this thread did so, for
// example "No space left on device".
const char* LastError();
// For a back end that keeps the files elsewhere too (the page, in the
// browser's storage): called after a stream written to is closed, and after
// a rename or a removal.
void WhenFilesChanged(std::function<void()> changed);
// A stream held in memory, for writing and then reading back (rewind first);
// null when there is no memory for it.
FILE* OpenScratch();

// For tests of a full disk: streams opened for writing from now on accept
// this many bytes and then fail; a negative limit means no limit.
void SetWriteLimit(long bytes);

// For tests of failing files: from now on the calls of one kind are counted,
// and the nth of them (1 is the next) fails as a full disk, a read-only folder
// or a failing card would; 0 counts without failing. Opening counts only
// opens for writing.
enum class FileCall { Open, Write, Close, Rename };
void FailCall(FileCall call, long nth);
// The calls of that kind counted since FailCall.
long CallsCounted();
}  // namespace ce
