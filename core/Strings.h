// Bounded text helpers for the record's fixed-size text fields.
#pragma once
#include <cstddef>

// Appends text to target (an array of size bytes), cutting it off to fit.
void AppendText(char* target, size_t size, const char* text);
// Replaces target with text, cutting it off to fit.
void CopyText(char* target, size_t size, const char* text);

template <size_t N>
void AppendText(char (&target)[N], const char* text) { AppendText(target, N, text); }
template <size_t N>
void CopyText(char (&target)[N], const char* text) { CopyText(target, N, text); }
