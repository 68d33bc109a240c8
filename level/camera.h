// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The camera: the view aims at the cell 11 columns left of and 12 rows above
// the player (or the editor's cursor), within the level, and glides towards it.
#pragma once
#include <cstdint>

// Works out ViewTargetX and ViewTargetY.
void AimCamera();
// Moves the fine offsets towards the target by step pixels, carrying whole cells.
void MoveCamera(int32_t step);
