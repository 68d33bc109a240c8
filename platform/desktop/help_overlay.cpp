// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/help_overlay.h"

#include <algorithm>

namespace {
// Lays a help page out as lines of text and draws them over a shaded window. HelpLines depends
// only on the page and a column count, so Draw can call it again for each text size it tries. The
// margin is counted in text pixels and shrinks with the text.
constexpr int kMargin = 6;  // in the text's own pixels
constexpr size_t kIndent = 2, kGap = 2, kUseIndent = 6;
constexpr char kPutAway[] = "Any key: back to the game";
}  // namespace

std::vector<std::string> HelpLines(const HelpPage& page, size_t columns) {
    std::vector<std::string> lines = WrapText(page.title, columns);
    lines.emplace_back();
    size_t keysWidth = 0;
    // With the longest keys 5 characters wide, uses start at column 2 + 5 + 2 = 9, so 30 columns
    // leave 21 for a use.
    for (const auto& use : page.uses) keysWidth = std::max(keysWidth, use.first.size());
    for (const auto& [keys, use] : page.uses) {
        if (kIndent + keysWidth + kGap + use.size() <= columns) {
            lines.push_back(std::string(kIndent, ' ') + keys + std::string(keysWidth - keys.size() + kGap, ' ') + use);
            continue;
        }
        // The inner min keeps the wrap width at 1 or more, provided columns is not 0: 5 columns
        // with an indent of 6 give 5 - 4 = 1.
        for (const std::string& line : WrapText(keys, columns - std::min(columns - 1, kIndent)))
            lines.push_back(std::string(kIndent, ' ') + line);
        for (const std::string& line : WrapText(use, columns - std::min(columns - 1, kUseIndent)))
            lines.push_back(std::string(kUseIndent, ' ') + line);
    }
    lines.emplace_back();
    lines.emplace_back(kPutAway);
    return lines;
}

void HelpOverlay::Draw(SDL_Renderer* renderer, int windowWidth, int windowHeight, int scale) {
    if (!Shown()) return;
    WindowText::Shade(renderer, 0, 0, windowWidth, windowHeight);
    // The largest text, up to the notices' size, whose lines fit the window.
    int pixel = TextPixel(scale);
    std::vector<std::string> lines;
    // Smaller text also means more columns, so each size is wrapped anew. Size 1 is taken even if
    // the lines overflow.
    for (;; pixel--) {
        int cellWidth = WindowText::kCellWidth * pixel;
        lines = HelpLines(page_, static_cast<size_t>(std::max(1, (windowWidth - 2 * kMargin * pixel) / cellWidth)));
        int height = static_cast<int>(lines.size()) * WindowText::kCellHeight * pixel + 2 * kMargin * pixel;
        if (pixel == 1 || height <= windowHeight) break;
    }
    for (size_t row = 0; row < lines.size(); row++)
        text_.Draw(renderer, lines[row], kMargin * pixel,
                   kMargin * pixel + static_cast<int>(row) * WindowText::kCellHeight * pixel, pixel);
}
