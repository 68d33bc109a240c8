/*
 * Frames are built in the back buffer, then copied to the display between GXBeginDraw and
 * GXEndDraw.
 */
#include "Frame.h"

#include "core/GameState.h"
#include "platform/gx.h"

void ClearFrame() { SurfaceCopy(Game.BackBuffer, Game.BlankFrame); }

void PresentFrame() {
    AttachPixels(Game.ScreenSurface, static_cast<uint16_t*>(GXBeginDraw()));
    SurfaceCopy(Game.ScreenSurface, Game.BackBuffer);
    GXEndDraw();
}
