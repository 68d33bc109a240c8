// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/palette.h"

const TileInfo* FindPaletteEntry(TileCode code) {
    const TileInfo* tile = FindTile(code);
    return tile && tile->nextInGroup != kNotInPalette ? tile : nullptr;
}

const char* EditorTileName(TileCode code) {
    const TileInfo* tile = FindTile(code);
    if (tile && tile->editorName && FindPaletteEntry(code)) return tile->editorName;
    // Only a loaded level can hand the editor such a tile (the shut ClikWall).
    return "ClikWall (shut)";
}
