/*
 * Replaces the pack's logo with the picture in its folder's logo.bmp; the old picture is freed
 * first, and the bitmap handle is deleted once the new one is made.
 */
#include "PackLogo.h"

#include "Picture.h"
#include "core/GameState.h"
#include "core/Strings.h"
#include "platform/aygshell.h"
#include "platform/winbase.h"
#include "platform/wingdi.h"

void LoadPackLogo() {
    FreePicture(Game.PackLogo);
    Game.PackLogo = nullptr;
    char path[300] = {};
    AppendText(path, Game.PackFolder);
    AppendText(path, "logo.bmp");
    MultiByteToWideChar(CP_ACP, 0, path, -1, Game.ModulePathWide, 255);
    HBITMAP logo = SHLoadImageFile(Game.ModulePathWide);
    Game.PackLogo = PictureFromBitmap(Game.BackBuffer, logo);
    DeleteObject(logo);
}
