// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/notices.h"

#include <SDL.h>

#include <algorithm>

#include "platform/api/bitmap.h"
#include "platform/api/wingdi.h"
#include "platform/api/winuser.h"

namespace {
// How long each notice stays on show.
constexpr auto kShownFor = std::chrono::seconds(4);
// The game's font strip: cells of 8 by 13 for the characters from 32 on.
constexpr int kFontBitmap = 168;
constexpr int kCellWidth = 8, kCellHeight = 13;
constexpr unsigned char kFirstCharacter = 32, kLastCharacter = 126;
// A notice takes at most this many lines of the bar; the rest is on the error output.
constexpr size_t kMostLines = 4;
// Around the text, in the text's own pixels.
constexpr int kMargin = 3;
constexpr Uint8 kBarShade = 200;  // how dark the bar is over the picture, of 255
}  // namespace

NoticeBar::~NoticeBar() { Forget(); }

void NoticeBar::Add(const std::vector<std::string>& notices) { queue_.insert(queue_.end(), notices.begin(), notices.end()); }

bool NoticeBar::Update(Clock::time_point now) {
    bool changed = false;
    if (showing_ && now - shownAt_ >= kShownFor) {
        queue_.pop_front();
        showing_ = false;
        changed = true;
    }
    if (!showing_ && !queue_.empty()) {
        showing_ = true;
        shownAt_ = now;
        changed = true;
    }
    return changed;
}

void NoticeBar::Forget() {
    if (font_) SDL_DestroyTexture(font_);
    font_ = nullptr;
}

void NoticeBar::MakeFont(SDL_Renderer* renderer) {
    GdiObject* strip = LoadBitmapW(nullptr, MAKEINTRESOURCEW(kFontBitmap));
    if (!strip) return;
    // Black is transparent, as in every picture of the game.
    std::vector<Uint32> argb(strip->rgb.size());
    std::transform(strip->rgb.begin(), strip->rgb.end(), argb.begin(),
                   [](uint32_t rgb) { return rgb ? 0xFF000000u | rgb : 0u; });
    font_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, strip->width,
                              strip->height);
    if (font_) {
        SDL_UpdateTexture(font_, nullptr, argb.data(), strip->width * static_cast<int>(sizeof(Uint32)));
        SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
    }
    DeleteObject(strip);
}

void NoticeBar::Draw(SDL_Renderer* renderer, int windowWidth, int windowHeight, int scale) {
    if (!showing_) return;
    if (!font_) MakeFont(renderer);
    if (!font_) return;
    // The text a little smaller than the picture, so a whole notice fits at 3x.
    int pixel = std::max(1, (scale + 1) / 2);
    int cellWidth = kCellWidth * pixel, cellHeight = kCellHeight * pixel, margin = kMargin * pixel;
    size_t columns = static_cast<size_t>(std::max(1, (windowWidth - 2 * margin) / cellWidth));
    std::vector<std::string> lines = WrapText(queue_.front(), columns);
    if (lines.size() > kMostLines) lines.resize(kMostLines);
    int height = static_cast<int>(lines.size()) * cellHeight + 2 * margin;
    SDL_Rect bar{0, windowHeight - height, windowWidth, height};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, kBarShade);
    SDL_RenderFillRect(renderer, &bar);
    for (size_t row = 0; row < lines.size(); row++) {
        int y = bar.y + margin + static_cast<int>(row) * cellHeight;
        for (size_t column = 0; column < lines[row].size(); column++) {
            auto c = static_cast<unsigned char>(lines[row][column]);
            if (c < kFirstCharacter || c > kLastCharacter) c = '?';
            SDL_Rect from{(c - kFirstCharacter) * kCellWidth, 0, kCellWidth, kCellHeight};
            SDL_Rect to{margin + static_cast<int>(column) * cellWidth, y, cellWidth, cellHeight};
            SDL_RenderCopy(renderer, font_, &from, &to);
        }
    }
}

std::vector<std::string> WrapText(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        while (word.size() > width) {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
