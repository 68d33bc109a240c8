// The runtime's streams and file calls, taking the phone's paths (with '\'
// as the separator). Text mode reads a line end with or without a carriage
// return before it.
#pragma once
#include <cstdio>

// ce: Windows CE, the phone's system, whose C runtime these calls stand in for.
namespace ce {
FILE* fopen(const char* path, const char* mode);
int rename(const char* from, const char* to);
int remove(const char* path);

// For tests of a full disk: streams opened for writing from now on accept
// this many bytes and then fail; a negative limit means no limit.
void SetWriteLimit(long bytes);
}  // namespace ce
