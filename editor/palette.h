// The editor's 37 tiles, in eleven groups: '#' steps within a group, '*' to the next group.
#pragma once
#include "level/tiles.h"

struct PaletteEntry {
    TileCode code;
    TileCode nextInGroup;  // '#'
    TileCode nextGroup;    // '*'
};

// The palette entry of a code, or null for a code the editor does not offer.
const PaletteEntry* FindPaletteEntry(TileCode code);
// The name the editor shows for a tile.
const char* EditorTileName(TileCode code);
