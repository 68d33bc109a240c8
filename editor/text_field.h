// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Multi-tap text entry: each digit key carries a few characters; pressing it
// again within 750 ms steps to the next, a pause or another key fixes it.
#pragma once
#include <string>

// One frame of a text field in the form: edits (when selected) and draws the
// text; returns the text after this frame.
std::string TextField(const char* caption, const std::string& text);
// The field is being left: a character still pending becomes part of the text.
std::string CommitPending(const std::string& text);
// The most characters a level name may have: room for it in the level's
// file name and in its name line.
size_t LongestLevelName();
