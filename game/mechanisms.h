// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the level does by itself or in answer to the player: cell reactions,
// conveyors, exits, switches, and the movers (bats and rocks).
#pragma once
#include <cstdint>

#include "level/tiles.h"

void ReactToLeftCell();
// The player's cell as read on entry.
TileCode ReactToPlayerCell();
// True when it acted; then cell is the player's cell as read after the travelator move.
bool ConveyorStep(TileCode& cell);
void OpenExits();
void ToggleDoors();
void ToggleFlipTiles();
void UpdateMovers();
