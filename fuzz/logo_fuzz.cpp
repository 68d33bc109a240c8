// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pack's logo.bmp through SHLoadImageFile and PictureFromBitmap, as the
// pack chooser loads it, and then drawn where the chooser draws it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "fuzz/fuzz_game.h"
#include "gfx/blit.h"
#include "gfx/pack_logo.h"
#include "gfx/picture.h"

namespace {
// Where and how large the pack chooser draws the logo.
constexpr int32_t kLogoX = 3, kLogoY = 10, kLogoWidth = 172, kLogoHeight = 70;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGameWithBackBuffer();
    WritePackInput("logo.bmp", data, size);

    LoadPackLogo();
    if (Game.PackLogo && Game.PackLogo->Pixels && (Game.PackLogo->Width < 1 || Game.PackLogo->Height < 1))
        Finding("a logo of " + std::to_string(Game.PackLogo->Width) + " x " + std::to_string(Game.PackLogo->Height) +
                " pixels has pixels");
    Blit(Game.BackBuffer, kLogoX, kLogoY, kLogoWidth, kLogoHeight, Game.PackLogo, Game.TransparentColour, 0, 0);
    FreePicture(Game.PackLogo);
    Game.PackLogo = nullptr;
    return 0;
}
