#include "level/tiles.h"

#include <array>

namespace {
constexpr TileInfo kCatalogue[] = {
    {TileFlipFloor, '!', "Flipable Floor \\", {118}, false},
    {TileFlipSlide, '"', "Flipable Slide", {154}, false},
    {TileSeeSawRightUp, '(', "See Saw", {156}, false},
    {TileSeeSawLeftUp, ')', "See Saw", {158}, false},
    {TileCollapse2, '-', "Collapse : 2 steps", {139}, false},
    {TileSlideLeft, '/', "Slide", {155}, false},
    {TilePlatform, '1', "Platform", {118}, false},
    {TileSphere, '2', "Sphere", {112}, false},
    {TileLadder, '3', "Ladder", {119}, false},
    {TileLadderPlatform, '6', "Ladder + Platform", {133}, false},
    {TileSeeSawFlat, '9', "See Saw (Flat)", {157}, false},
    {TileSpike, 'A', "Spike", {114}, false},
    {TileClikWallShut, 'C', nullptr, {175}, false},
    {TileDoorClosed, 'D', "Door - Closed", {137}, false},
    {TileDoorSwitchOff, 'E', "Door Switch - Off", {135}, false},
    {TileTeleporterRed, 'H', "Teleporter (red)", {170}, false},
    {TileTeleporterBlue, 'J', "Teleporter (blue)", {171}, false},
    {TileTeleporterGreen, 'K', "Teleporter (green)", {172}, false},
    {TileTeleporterYellow, 'L', "Teleporter (yellow)", {173}, false},
    {TileFloorSwitchOff, 'Q', "Floor Switch - Off", {164}, false},
    {TileStartPoint, 'S', "Ruff Start Point", {108}, true},
    {TileSpikeHanging, 'V', "Spike", {113}, false},
    {TileWall, 'W', "Wall", {109}, false},
    {TileExitClosed, 'X', "Exit - Closed", {111}, false},
    {TileSlideRight, '\\', "Slide", {154}, false},
    {TileCollapse1, '_', "Collapse : 1 step", {140}, false},
    {TileClikWall, 'c', "ClikWall", {174}, false},
    {TileDoorOpen, 'd', "Door - Open", {136}, false},
    {TileDoorSwitchOn, 'e', "Door Switch - On", {134}, false},
    {TileRockStart, 'o', "Rock", {165}, false},
    {TileFloorSwitchOn, 'q', "Floor Switch - On", {163}, false},
    {TileBatStart, 's', "Bat Start Point", {115}, false},
    {TileBatBlocker, 'w', "Bat Blocker", {169}, true},
    {TileExitOpen, 'x', "Exit - Open", {110}, false},
    {TileWater, '~', "Water", {159, 160, 161, 162}, false},
    {TileTravelatorLeft, '<', "Travelator <", {142, 143, 144, 145}, false},
    {TileTravelatorRight, '>', "Travelator >", {146, 147, 148, 149}, false},
    {TileLift, '^', "Lift", {150, 151, 152, 153}, false},
};

// Code and character lookups, made once from the catalogue.
struct Lookups {
    std::array<const TileInfo*, kTileCodes> byCode{};
    std::array<TileCode, 256> byChar{};
    Lookups() {
        for (const auto& tile : kCatalogue) {
            byCode[tile.code] = &tile;
            byChar[static_cast<unsigned char>(tile.fileChar)] = tile.code;
        }
    }
};

const Lookups& Tables() {
    static const Lookups tables;
    return tables;
}
}  // namespace

const TileInfo* FindTile(TileCode code) {
    if (code < 0 || code >= kTileCodes) return nullptr;
    return Tables().byCode[code];
}

TileCode TileFromChar(char c) { return Tables().byChar[static_cast<unsigned char>(c)]; }

char CharFromTile(TileCode code) {
    const TileInfo* tile = FindTile(code);
    return tile ? tile->fileChar : ' ';
}

bool IsFloorTile(int32_t asker, TileCode code) {
    if (asker != AskerPlayer) return false;
    switch (code) {
        case TileFlipFloor: case TileCollapse2: case TilePlatform: case TileCollapse1:
        case TileTravelatorLeft: case TileTravelatorRight: case TileLift:
            return true;
        default:
            return false;
    }
}

bool IsSolidTile(int32_t asker, TileCode code) {
    bool wall = code == TileClikWallShut || code == TileDoorClosed || code == TileWall;
    if (asker == AskerPlayer) return wall;
    if (asker == AskerBat) return wall || code == TileBatBlocker;
    return false;
}

bool IsLadderTile(int32_t asker, TileCode code) {
    return asker == AskerPlayer && (code == TileLadder || code == TileLadderPlatform);
}
