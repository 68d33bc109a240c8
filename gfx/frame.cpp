// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gfx/frame.h"

#include "core/game_state.h"
#include "gfx/surface.h"
#include "platform/api/gx.h"

void ClearFrame() { SurfaceCopy(Game.BackBuffer, Game.BlankFrame); }

void PresentFrame() {
    // GXBeginDraw's address holds only until GXEndDraw, so the surface is attached again for every
    // frame, before anything is copied.
    AttachPixels(Game.ScreenSurface, static_cast<uint16_t*>(GXBeginDraw()));
    SurfaceCopy(Game.ScreenSurface, Game.BackBuffer);
    GXEndDraw();
}
