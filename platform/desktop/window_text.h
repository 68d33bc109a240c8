// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text the window draws over the game's picture (notices, the keys of a
// screen), in the game's own font: cells of 8 by 13 pixels, each drawn
// `pixel` window pixels to one. Main thread only.
#pragma once
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

class WindowText {
public:
    static constexpr int kCellWidth = 8, kCellHeight = 13;

    ~WindowText();
    // Draws one line with its first cell's corner at x, y; false when the font cannot be made.
    bool Draw(SDL_Renderer* renderer, const std::string& text, int x, int y, int pixel);
    // A dark box over the picture, for text to stand on.
    static void Shade(SDL_Renderer* renderer, int x, int y, int width, int height);
    // The renderer is going: the font made for it goes with it.
    void Forget();

private:
    SDL_Texture* font_ = nullptr;
};

// The window pixels one font pixel takes at this picture scale: a little
// smaller than the picture, so a whole notice fits at 3x.
int TextPixel(int scale);

// A line of text cut at blanks into lines of at most width characters (a
// word longer than that is cut where the line ends).
std::vector<std::string> WrapText(const std::string& text, size_t width);
