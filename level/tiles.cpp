// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "level/tiles.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {
// Carries both bits because the player and the bats are tested against separate classes.
constexpr uint32_t kWall = ClassSolid | ClassBatSolid;

// One row per tile: its file character, editor name, pictures, classes, what
// play turns it into, and its neighbours in the editor's palette.
constexpr TileInfo kCatalogue[] = {
    {TileFlipFloor, '!', "Flipable Floor \\", {118}, false, ClassFloor | ClassFlips, {TileFlipSlide, kNoChange}, TileFlipSlide, TileTravelatorLeft},
    {TileFlipSlide, '"', "Flipable Slide", {154}, false, ClassSlide | ClassFlips, {TileFlipFloor, kNoChange}, TileFloorSwitchOff, TileTravelatorLeft},
    {TileSeeSawRightUp, '(', "See Saw", {156}, false, ClassSeeSaw, {TileSeeSawFlat, kNoChange}, TileSeeSawLeftUp, TileExitOpen},
    {TileSeeSawLeftUp, ')', "See Saw", {158}, false, ClassSeeSaw, {TileSeeSawFlat, kNoChange}, TileSeeSawFlat, TileExitOpen},
    {TileCollapse2, '-', "Collapse : 2 steps", {139}, false, ClassFloor | ClassCollapsing, {TileCollapse1, kNoChange}, TileCollapse1, TileWall},
    {TileSlideLeft, '/', "Slide", {155}, false, ClassSlide, {kNoChange, kNoChange}, TileSlideRight, TileWater},
    {TilePlatform, '1', "Platform", {118}, false, ClassFloor, {kNoChange, kNoChange}, TileCollapse2, TileWall},
    {TileSphere, '2', "Sphere", {112}, false, 0, {TileEmpty, kNoChange}, TileExitClosed, TileTeleporterRed},
    {TileLadder, '3', "Ladder", {119}, false, ClassLadder, {kNoChange, kNoChange}, TileLadderPlatform, TileSpike},
    {TileLadderPlatform, '6', "Ladder + Platform", {133}, false, ClassLadder, {kNoChange, kNoChange}, TileLadder, TileSpike},
    {TileSeeSawFlat, '9', "See Saw (Flat)", {157}, false, ClassSeeSaw, {TileSeeSawLeftUp, TileSeeSawRightUp}, TileRockStart, TileExitOpen},
    {TileSpike, 'A', "Spike", {114}, false, ClassDeadly, {kNoChange, kNoChange}, TileSpikeHanging, TileDoorClosed},
    {TileClikWallShut, 'C', nullptr, {175}, false, kWall, {kNoChange, kNoChange}, kNotInPalette, kNotInPalette},
    {TileDoorClosed, 'D', "Door - Closed", {137}, false, kWall, {TileDoorOpen, kNoChange}, TileDoorOpen, TileTravelatorLeft},
    {TileDoorSwitchOff, 'E', "Door Switch - Off", {135}, false, ClassSwitch, {TileDoorSwitchOn, kNoChange}, TileDoorSwitchOn, TileTravelatorLeft},
    {TileTeleporterRed, 'H', "Teleporter (red)", {170}, false, ClassTeleporter, {kNoChange, kNoChange}, TileTeleporterBlue, TilePlatform},
    {TileTeleporterBlue, 'J', "Teleporter (blue)", {171}, false, ClassTeleporter, {kNoChange, kNoChange}, TileTeleporterGreen, TilePlatform},
    {TileTeleporterGreen, 'K', "Teleporter (green)", {172}, false, ClassTeleporter, {kNoChange, kNoChange}, TileTeleporterYellow, TilePlatform},
    {TileTeleporterYellow, 'L', "Teleporter (yellow)", {173}, false, ClassTeleporter, {kNoChange, kNoChange}, TileTeleporterRed, TilePlatform},
    {TileFloorSwitchOff, 'Q', "Floor Switch - Off", {164}, false, ClassSwitch, {TileFloorSwitchOn, kNoChange}, TileFloorSwitchOn, TileTravelatorLeft},
    {TileStartPoint, 'S', "Ruff Start Point", {108}, true, 0, {kNoChange, kNoChange}, TileSphere, TileTeleporterRed},
    {TileSpikeHanging, 'V', "Spike", {113}, false, ClassDeadly, {kNoChange, kNoChange}, TileSpike, TileDoorClosed},
    {TileWall, 'W', "Wall", {109}, false, kWall, {kNoChange, kNoChange}, TileBatBlocker, TileLadder},
    {TileExitClosed, 'X', "Exit - Closed", {111}, false, ClassExit, {TileExitOpen, kNoChange}, TileBatStart, TileTeleporterRed},
    {TileSlideRight, '\\', "Slide", {154}, false, ClassSlide, {kNoChange, kNoChange}, TileTravelatorLeft, TileWater},
    {TileCollapse1, '_', "Collapse : 1 step", {140}, false, ClassFloor | ClassCollapsing, {TileEmpty, kNoChange}, TilePlatform, TileWall},
    {TileClikWall, 'c', "ClikWall", {174}, false, ClassShuts, {TileClikWallShut, kNoChange}, TileWall, TileLadder},
    {TileDoorOpen, 'd', "Door - Open", {136}, false, 0, {TileDoorClosed, kNoChange}, TileDoorSwitchOff, TileTravelatorLeft},
    {TileDoorSwitchOn, 'e', "Door Switch - On", {134}, false, ClassSwitch, {TileDoorSwitchOff, kNoChange}, TileFlipFloor, TileTravelatorLeft},
    {TileRockStart, 'o', "Rock", {165}, false, ClassMoverStart, {TileEmpty, kNoChange}, TileSeeSawRightUp, TileExitOpen},
    {TileFloorSwitchOn, 'q', "Floor Switch - On", {163}, false, ClassSwitch, {TileFloorSwitchOff, kNoChange}, TileDoorClosed, TileTravelatorLeft},
    {TileBatStart, 's', "Bat Start Point", {115}, false, ClassMoverStart, {TileEmpty, kNoChange}, TileStartPoint, TileTeleporterRed},
    {TileBatBlocker, 'w', "Bat Blocker", {169}, true, ClassBatSolid, {kNoChange, kNoChange}, TileClikWall, TileLadder},
    {TileExitOpen, 'x', "Exit - Open", {110}, false, ClassExit, {kNoChange, kNoChange}, TileExitOpen, TileStartPoint},
    {TileWater, '~', "Water", {159, 160, 161, 162}, false, ClassWater, {kNoChange, kNoChange}, TileWater, TileRockStart},
    {TileTravelatorLeft, '<', "Travelator <", {142, 143, 144, 145}, false, ClassFloor | ClassTravelator, {kNoChange, kNoChange}, TileTravelatorRight, TileWater},
    {TileTravelatorRight, '>', "Travelator >", {146, 147, 148, 149}, false, ClassFloor | ClassTravelator, {kNoChange, kNoChange}, TileLift, TileWater},
    {TileLift, '^', "Lift", {150, 151, 152, 153}, false, ClassFloor | ClassLift, {kNoChange, kNoChange}, TileSlideLeft, TileWater},
};

// Code and character lookups, made from the catalogue when the program is built.
struct Lookups {
    // Points into kCatalogue. A code without a row keeps null here and 0 in classes, and TileEmpty
    // is one of these.
    std::array<const TileInfo*, kTileCodes> byCode{};
    std::array<uint32_t, kTileCodes> classes{};
    std::array<TileCode, 256> byChar{};
    // Runs in constant evaluation, so a row whose code does not fit the arrays stops the build. If
    // two rows shared a code or a character, the later one would win.
    constexpr Lookups() {
        for (const auto& tile : kCatalogue) {
            byCode[tile.code] = &tile;
            classes[tile.code] = tile.classes;
            // The cast matters where char is signed: a character above 127 would otherwise become
            // a negative index.
            byChar[static_cast<unsigned char>(tile.fileChar)] = tile.code;
        }
    }
};
constexpr Lookups kTables;

// Tests only that the code fits the tables, not that it has a row: 3 passes, though no tile uses
// it. The lower bound matters because TileCode is signed, and kNoChange and kNotInPalette are both
// -1.
bool InCatalogue(TileCode code) { return code >= 0 && code < kTileCodes; }
}  // namespace

// Null comes about in two ways: the code is outside the tables, or it is inside them without a
// row. Callers must expect it even for TileEmpty.
const TileInfo* FindTile(TileCode code) { return InCatalogue(code) ? kTables.byCode[code] : nullptr; }

const TileInfo* TileCatalogueBegin() { return std::begin(kCatalogue); }
// One past the last row, so the pair works as a half-open range and this pointer must not be read
// through.
const TileInfo* TileCatalogueEnd() { return std::end(kCatalogue); }

// An unlisted character gives 0, which is also TileEmpty, so the result alone does not tell an
// unknown character from an empty cell.
TileCode TileFromChar(char c) { return kTables.byChar[static_cast<unsigned char>(c)]; }

// TileEmpty has no row and comes out as a space, which TileFromChar turns back into 0, so empty
// cells survive the round trip.
char CharFromTile(TileCode code) {
    const TileInfo* tile = FindTile(code);
    return tile ? tile->fileChar : ' ';
}

// The mask may hold several classes, and one shared bit is enough. The range test must come first,
// as it guards the index; a code without a row has no bits set and gives false.
bool HasTileClass(TileCode code, uint32_t classes) { return InCatalogue(code) && (kTables.classes[code] & classes); }

// A picture number of 0 marks an unused slot: a row such as {118} leaves the other three at 0, and
// these are skipped.
std::vector<int> TilePictures() {
    std::vector<int> pictures;
    for (const auto& tile : kCatalogue)
        for (int picture : tile.pictures)
            if (picture) pictures.push_back(picture);
    // Sorting has to come before unique, which drops only equal neighbours. There are repeats to
    // drop: TileFlipFloor and TilePlatform both use 118, TileFlipSlide and TileSlideRight both use
    // 154.
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    return pictures;
}

// A breadth-first walk in which the vector is both the result and the queue. TileCollapse2 gives
// itself, then TileCollapse1, then TileEmpty.
std::vector<TileCode> CodesReachedFrom(TileCode code) {
    std::vector<TileCode> reached{code};
    // Goes by index and asks for the size again on each turn, because the loop body appends: an
    // iterator would not outlast the vector growing.
    for (size_t i = 0; i < reached.size(); i++) {
        const TileInfo* tile = FindTile(reached[i]);
        // A code without a row stays in the result but leads nowhere.
        if (!tile) continue;
        // This loop reads the catalogue's own array, so appending to reached does not disturb it.
        // Codes already present are skipped, which ends cycles: TileDoorClosed and TileDoorOpen
        // turn into each other, and the walk stops after the two.
        for (TileCode next : tile->becomes)
            if (next != kNoChange && std::find(reached.begin(), reached.end(), next) == reached.end()) reached.push_back(next);
    }
    return reached;
}

// False for bats on every tile, floors included.
bool IsFloorTile(int32_t asker, TileCode code) { return asker == AskerPlayer && HasTileClass(code, ClassFloor); }

// The answer depends on who asks: TileBatBlocker has only ClassBatSolid, so it stops AskerBat and
// lets AskerPlayer through, while TileWall stops both. An asker that is neither finds nothing
// solid.
bool IsSolidTile(int32_t asker, TileCode code) {
    if (asker == AskerPlayer) return HasTileClass(code, ClassSolid);
    if (asker == AskerBat) return HasTileClass(code, ClassBatSolid);
    return false;
}

// Holds for TileLadder and TileLadderPlatform, and only when AskerPlayer asks. TileLadderPlatform
// lacks ClassFloor, so IsFloorTile is false for it despite its name.
bool IsLadderTile(int32_t asker, TileCode code) { return asker == AskerPlayer && HasTileClass(code, ClassLadder); }
