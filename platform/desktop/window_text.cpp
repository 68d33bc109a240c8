// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/window_text.h"

#include <SDL.h>

#include <algorithm>

#include "platform/api/bitmap.h"
#include "platform/api/wingdi.h"
#include "platform/api/winuser.h"

namespace {
// The game's font strip: a cell for each character from 32 on.
constexpr int kFontBitmap = 168;
// The strip holds 95 cells, for characters 32 to 126; Draw puts '?' in place of a byte outside
// that range.
constexpr unsigned char kFirstCharacter = 32, kLastCharacter = 126;
constexpr Uint8 kShade = 210;  // how dark a box is over the picture, of 255

// Turns the strip into a texture that belongs to the caller. Null means that the bitmap or the
// texture could not be made; the bitmap is deleted in either case once its pixels are copied.
SDL_Texture* MakeFont(SDL_Renderer* renderer) {
    GdiObject* strip = LoadBitmapW(nullptr, MAKEINTRESOURCEW(kFontBitmap));
    if (!strip) return nullptr;
    // Black is transparent, as in every picture of the game.
    std::vector<Uint32> argb(strip->rgb.size());
    std::transform(strip->rgb.begin(), strip->rgb.end(), argb.begin(),
                   [](uint32_t rgb) { return rgb ? 0xFF000000u | rgb : 0u; });
    SDL_Texture* font = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, strip->width,
                                          strip->height);
    if (font) {
        // The pitch is in bytes, four to a pixel, with no padding between rows.
        SDL_UpdateTexture(font, nullptr, argb.data(), strip->width * static_cast<int>(sizeof(Uint32)));
        SDL_SetTextureBlendMode(font, SDL_BLENDMODE_BLEND);
    }
    DeleteObject(strip);
    return font;
}
}  // namespace

WindowText::~WindowText() { Forget(); }

// Call this before the renderer is destroyed: SDL frees a renderer's textures with it, and font_
// would then point at a texture already gone. A later Draw makes the font again for the renderer
// it is given.
void WindowText::Forget() {
    if (font_) SDL_DestroyTexture(font_);
    font_ = nullptr;
}

bool WindowText::Draw(SDL_Renderer* renderer, const std::string& text, int x, int y, int pixel) {
    // Made at the first Draw, since a texture needs a renderer. After a failure font_ stays null,
    // so each later call tries again.
    if (!font_) font_ = MakeFont(renderer);
    if (!font_) return false;
    for (size_t column = 0; column < text.size(); column++) {
        // Unsigned, so that bytes above 127 do not turn negative and slip past the range check as
        // wrong cells.
        auto c = static_cast<unsigned char>(text[column]);
        if (c < kFirstCharacter || c > kLastCharacter) c = '?';
        // 'A' is 65, so its cell starts at (65 - 32) * 8 = 264 in the strip.
        SDL_Rect from{(c - kFirstCharacter) * kCellWidth, 0, kCellWidth, kCellHeight};
        SDL_Rect to{x + static_cast<int>(column) * kCellWidth * pixel, y, kCellWidth * pixel, kCellHeight * pixel};
        SDL_RenderCopy(renderer, font_, &from, &to);
    }
    return true;
}

void WindowText::Shade(SDL_Renderer* renderer, int x, int y, int width, int height) {
    SDL_Rect box{x, y, width, height};
    // Without blending the alpha would be ignored and the box would hide the picture completely.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, kShade);
    SDL_RenderFillRect(renderer, &box);
}

// Half the scale, rounded up: 1 gives 1, 3 gives 2, 4 gives 2 and 5 gives 3. The lower bound keeps
// text visible for a scale of 0 or less.
int TextPixel(int scale) { return std::max(1, (scale + 1) / 2); }

// Width must be 1 or more, as the cutting loop shortens a word by width at each turn. Empty text
// gives no lines.
std::vector<std::string> WrapText(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        // A word that is too long starts on a line of its own, and its tail can share a line with
        // the next word. At width 5, "abcdefgh ij" gives "abcde", "fgh" and "ij", because "fgh ij"
        // would take 6.
        while (word.size() > width) {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        // Leading or doubled blanks give empty words; skipping them leaves one blank between
        // words.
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
