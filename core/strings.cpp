// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/strings.h"

#include <cstring>

void AppendText(char* target, size_t size, const char* text) {
    size_t used = strnlen(target, size);
    // Without room for one more character and the terminator, target is left as it was, even if it
    // has no terminator.
    if (used + 1 >= size) return;
    size_t room = size - used - 1;
    size_t length = strnlen(text, room);
    std::memcpy(target + used, text, length);
    target[used + length] = 0;
}

void CopyText(char* target, size_t size, const char* text) {
    if (size == 0) return;
    target[0] = 0;
    AppendText(target, size, text);
}

namespace {
// Puts text at offset used of a path when it fits whole; otherwise empties the path.
bool PutPath(char* path, size_t size, size_t used, const char* text) {
    size_t length = std::strlen(text);
    // Testing used first keeps the subtraction from wrapping. The strict comparison reserves the
    // terminator's byte: with size 8 and used 3, four characters fit and five do not.
    bool fits = used < size && length < size - used;
    if (fits) std::memcpy(path + used, text, length + 1);
    else if (size > 0) path[0] = 0;
    return fits;
}
}  // namespace

bool CopyPath(char* path, size_t size, const char* folder) {
    if (folder[0] != 0) return PutPath(path, size, 0, folder);
    if (size > 0) path[0] = 0;
    return false;
}

bool AppendPath(char* path, size_t size, const char* text) {
    size_t used = strnlen(path, size);
    // An empty path stays empty, so after one failure every later append fails too.
    if (used > 0) return PutPath(path, size, used, text);
    if (size > 0) path[0] = 0;
    return false;
}
