/*
 * Appends and replaces text in fixed-size arrays, cutting it to fit; CopyText empties the target,
 * then leaves the bounded copy to AppendText.
 */
#include "Strings.h"

#include <cstring>

void AppendText(char* target, size_t size, const char* text) {
    size_t used = strnlen(target, size);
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
