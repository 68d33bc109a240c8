// The tile catalogue and the tile classes.
#pragma once
#include <cstdint>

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

struct TileInfo {
    TileCode code;
    char fileChar;
    const char* editorName;  // null: the editor has no name for it
    int pictures[4];         // bitmap resources; animated tiles have four frames
    bool editorOnly;         // drawn only in the editor
};

// Every catalogue code is below this.
constexpr TileCode kTileCodes = 128;

// The catalogue entry of a code, or null for a code outside it.
const TileInfo* FindTile(TileCode code);
// The code a level file character stands for; 0 for characters outside the table.
TileCode TileFromChar(char c);
// The character that stands for a code; a space for codes outside the table.
char CharFromTile(TileCode code);

bool IsFloorTile(int32_t asker, TileCode code);
bool IsSolidTile(int32_t asker, TileCode code);
bool IsLadderTile(int32_t asker, TileCode code);
