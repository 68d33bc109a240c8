// The runtime's streams, taking the phone's paths (with '\' as the separator).
// Text mode reads a line end with or without a carriage return before it.
#pragma once
#include <cstdio>

namespace ce {
FILE* fopen(const char* path, const char* mode);
}
