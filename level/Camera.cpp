/*
 * Keeps the player in view: one function picks the target cell for the view's top left corner, the
 * other slides the camera towards it in pixels, carrying into whole cells.
 */
#include "Camera.h"

#include "core/GameState.h"

void AimCamera() {
    Game.ViewTargetX = Game.PlayerX - 11;
    if (Game.PlayerX + 11 > Game.LevelWidth) Game.ViewTargetX = Game.LevelWidth - 22;
    Game.ViewTargetY = Game.PlayerY - 12;
    if (Game.PlayerY + 13 > Game.LevelHeight) Game.ViewTargetY = Game.LevelHeight - 25;
    // Comes last for levels smaller than the view: a width of 20 can give -2 above, which becomes
    // 0.
    if (Game.ViewTargetX < 0) Game.ViewTargetX = 0;
    if (Game.ViewTargetY < 0) Game.ViewTargetY = 0;
}

void MoveCamera(int32_t step) {
    if (Game.CameraX > Game.ViewTargetX) Game.CameraFineX -= step;
    if (Game.CameraX < Game.ViewTargetX) Game.CameraFineX += step;
    if (Game.CameraY > Game.ViewTargetY) Game.CameraFineY -= step;
    if (Game.CameraY < Game.ViewTargetY) Game.CameraFineY += step;
    // Carrying keeps the position: 5 pixels become one cell less 3.
    if (Game.CameraFineX > 4) Game.CameraFineX -= 8, Game.CameraX += 1;
    if (Game.CameraFineY > 4) Game.CameraFineY -= 8, Game.CameraY += 1;
    if (Game.CameraFineX < -4) Game.CameraFineX += 8, Game.CameraX -= 1;
    if (Game.CameraFineY < -4) Game.CameraFineY += 8, Game.CameraY -= 1;
}
