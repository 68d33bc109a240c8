// Draws tiles, and the level through the camera, into the back buffer.
#pragma once
#include <cstdint>

#include "Tiles.h"

void DrawCell(int32_t screenX, int32_t screenY, TileCode code, int32_t editorMode);
void DrawLevel(int32_t editorMode);
// Whether a position lies in the view window (cells just off the screen count).
bool InViewWindow(int32_t screenX, int32_t screenY);
