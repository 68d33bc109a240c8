// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor's 37 tiles, in eleven groups: '#' steps within a group, '*' to
// the next group, as the tile catalogue's rows name them.
#pragma once
#include "level/tiles.h"

// The catalogue row of a tile the editor offers, or null for one it does not.
const TileInfo* FindPaletteEntry(TileCode code);
// The name the editor shows for a tile.
const char* EditorTileName(TileCode code);
