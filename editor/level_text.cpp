// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/level_text.h"

#include "level/grid.h"
#include "level/tiles.h"

// Writes a rectangle of cells as rows that each end in a newline, and splits such text back into
// checked rows without touching the grid.
std::string BlockAsText(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    std::string text;
    for (int32_t y = y0; y <= y1; y++) {
        for (int32_t x = x0; x <= x1; x++) text += CharFromTile(CellAt(x, y));
        text += '\n';
    }
    return text;
}

bool ParseLevelText(const std::string& text, std::vector<std::string>& rows, std::string& problem) {
    rows.clear();
    if (text.size() > kLongestLevelText) {
        problem = "the clipboard holds more than a level";
        return false;
    }
    std::string row;
    // Runs one past the end, where a made-up newline closes a last row that has none of its own.
    for (size_t at = 0; at <= text.size(); at++) {
        char c = at < text.size() ? text[at] : '\n';
        if (c == '\r') continue;
        if (c == '\n') {
            // Blank lines inside the text stay as empty rows, but a final line end adds none: two
            // bare newlines give two rows, not three.
            if (at < text.size() || !row.empty()) rows.push_back(row);
            row.clear();
            continue;
        }
        // A space is let through first, because TileFromChar answers TileEmpty for unknown
        // characters too.
        if (c != ' ' && TileFromChar(c) == TileEmpty) {
            problem = std::string("'") + (c >= ' ' && c <= '~' ? c : '?') + "' is no tile";
            return false;
        }
        row += c;
    }
    if (rows.empty()) {
        problem = "the clipboard holds no level text";
        return false;
    }
    return true;
}
