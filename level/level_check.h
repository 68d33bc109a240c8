// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a level maker should hear before anyone plays a level: how many start
// points and exits it has, and whether its spheres and exits can be reached
// from the start at all.
#pragma once
#include <string>

struct LevelFaults {
    int starts = 0;
    int exits = 0;
    int spheres = 0;
    int spheresCutOff = 0;  // spheres with no way from the start
    int exitsCutOff = 0;    // exits with no way from the start
    bool Sound() const { return starts == 1 && exits > 0 && spheresCutOff == 0 && exitsCutOff == 0; }
    // "no start point", "2 start points, 1 sphere cut off", ...; empty when sound.
    std::string Describe() const;
};

// Of the level in the grid, within its declared size. The ways are loose on
// purpose, so that a fault said is a real one: the player goes from a cell to
// any side or corner (slides and jumps go across) but into a wall or a shut
// ClikWall, doors count as open, and a teleporter leads to every teleporter of
// its colour.
LevelFaults CheckLevelCells();
