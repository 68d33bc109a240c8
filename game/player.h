// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's own movement on the grid, and the checks that end an attempt.
#pragma once
#include "level/tiles.h"

void MovePlayer();
void CheckPlayerEnd(TileCode currentCell);
// True while any of the eight direction keys is held.
bool DirectionKeyHeld();
