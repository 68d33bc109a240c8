// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tile catalogue and the tile classes.
#pragma once
#include <cstdint>
#include <vector>

using TileCode = int32_t;

enum : TileCode {
    TileEmpty = 0,
    TileFlipFloor = 1,
    TileFlipSlide = 2,
    TileSeeSawRightUp = 8,
    TileSeeSawLeftUp = 9,
    TileCollapse2 = 13,
    TileSlideLeft = 15,
    TilePlatform = 17,
    TileSphere = 18,
    TileLadder = 19,
    TileLadderPlatform = 22,
    TileSeeSawFlat = 25,
    TileSpike = 33,
    TileClikWallShut = 35,
    TileDoorClosed = 36,
    TileDoorSwitchOff = 37,
    TileTeleporterRed = 40,
    TileTeleporterBlue = 42,
    TileTeleporterGreen = 43,
    TileTeleporterYellow = 44,
    TileFloorSwitchOff = 49,
    TileStartPoint = 51,
    TileSpikeHanging = 54,
    TileWall = 55,
    TileExitClosed = 56,
    TileSlideRight = 60,
    TileCollapse1 = 63,
    TileClikWall = 67,
    TileDoorOpen = 68,
    TileDoorSwitchOn = 69,
    TileRockStart = 79,
    TileFloorSwitchOn = 81,
    TileBatStart = 83,
    TileBatBlocker = 87,
    TileExitOpen = 88,
    TileWater = 94,
    TileTravelatorLeft = 101,
    TileTravelatorRight = 105,
    TileLift = 109,
};

enum MoverKind : int32_t { MoverBat = 1, MoverRock = 2 };

// Who asks a class test: the player and rocks, or bats.
constexpr int32_t AskerPlayer = 1;
constexpr int32_t AskerBat = 2;

// What a tile is: the classes of its catalogue row.
enum TileClass : uint32_t {
    ClassFloor = 1u << 0,        // the player stands on it (IsFloorTile)
    ClassSolid = 1u << 1,        // neither the player nor a rock enters it (IsSolidTile)
    ClassBatSolid = 1u << 2,     // no bat enters it
    ClassLadder = 1u << 3,       // the player climbs it (IsLadderTile)
    ClassWater = 1u << 4,        // the player swims up through it
    ClassSlide = 1u << 5,        // carries the player and rocks sideways and down
    ClassTeleporter = 1u << 6,   // sends the player to the next cell of its colour (its code)
    ClassTravelator = 1u << 7,   // carries what stands on it sideways
    ClassLift = 1u << 8,         // carries what stands in it up
    ClassSwitch = 1u << 9,       // a door switch or a floor switch
    ClassCollapsing = 1u << 10,  // wears away under the player's steps
    ClassSeeSaw = 1u << 11,      // tips under the player
    ClassFlips = 1u << 12,       // a floor switch turns it
    ClassShuts = 1u << 13,       // shuts behind the player (the ClikWall)
    ClassMoverStart = 1u << 14,  // where a bat or a rock starts; empty once it has
    ClassDeadly = 1u << 15,      // the player loses a life on it
    ClassExit = 1u << 16,
};

// The palette's '#' and '*' steps of a tile the editor does not offer.
constexpr TileCode kNotInPalette = -1;
// No code: what a tile becomes when play changes nothing more.
constexpr TileCode kNoChange = -1;

struct TileInfo {
    TileCode code;
    char fileChar;
    const char* editorName;  // null: the editor has no name for it
    int pictures[4];         // bitmap resources; animated tiles have four frames
    bool editorOnly;         // drawn only in the editor
    uint32_t classes;        // TileClass flags
    TileCode becomes[2];     // what play can turn it into at once, or kNoChange
    TileCode nextInGroup;    // the editor palette's '#'
    TileCode nextGroup;      // the editor palette's '*'
};

// Every catalogue code is below this.
constexpr TileCode kTileCodes = 128;
// Animated tiles show this many frames.
constexpr int kTileFrames = 4;

// The catalogue entry of a code, or null for a code outside it.
const TileInfo* FindTile(TileCode code);
// The catalogue's rows, in code order.
const TileInfo* TileCatalogueBegin();
const TileInfo* TileCatalogueEnd();
// The code a level file character stands for; 0 for characters outside the table.
TileCode TileFromChar(char c);
// The character that stands for a code; a space for codes outside the table.
char CharFromTile(TileCode code);
// True when the code's row has any of the classes; false for codes outside the catalogue.
bool HasTileClass(TileCode code, uint32_t classes);
// Every picture a tile draws with, each once, lowest first.
std::vector<int> TilePictures();
// The codes a cell that starts with this code can come to hold in play, this
// code first, then in the order play reaches them.
std::vector<TileCode> CodesReachedFrom(TileCode code);

bool IsFloorTile(int32_t asker, TileCode code);
bool IsSolidTile(int32_t asker, TileCode code);
bool IsLadderTile(int32_t asker, TileCode code);
