// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gfx/pack_logo.h"

#include <iterator>

#include "core/game_state.h"
#include "core/strings.h"
#include "gfx/picture.h"
#include "platform/api/aygshell.h"
#include "platform/api/winbase.h"
#include "platform/api/wingdi.h"

void LoadPackLogo() {
    FreePicture(Game.PackLogo);
    Game.PackLogo = nullptr;
    // Without a pack folder, or with a path that does not fit ModulePathWide,
    // there is no logo: never the one of a path left there before.
    char path[300];
    CopyPath(path, Game.PackFolder);
    AppendPath(path, "logo.bmp");
    int units = static_cast<int>(std::size(Game.ModulePathWide));
    if (path[0] == 0 || MultiByteToWideChar(CP_ACP, 0, path, -1, Game.ModulePathWide, units) == 0) return;
    HBITMAP logo = SHLoadImageFile(Game.ModulePathWide);
    Game.PackLogo = PictureFromBitmap(Game.BackBuffer, logo);
    DeleteObject(logo);
}
