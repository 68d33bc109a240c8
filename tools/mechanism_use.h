// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Replays a key script over a level with the game's own play code and counts
// what the player made use of on the way: switches pressed, teleports taken,
// rocks set rolling, lifts ridden, see-saws tipped, floors worn away ...
// A level whose idea is a mechanism should need it; this tells whether a
// route used it.
#pragma once
#include <array>
#include <string>

#include "platform/services/key_script.h"

enum class Mechanism {
    DoorSwitch,    // a door switch the player entered, toggling the doors
    FloorSwitch,   // a floor switch the player entered, flipping floors and slides
    RockOnSwitch,  // a toggle made by a rock at rest on a switch
    Door,          // steps the player took into an open door
    Teleporter,    // teleports that took the player elsewhere
    Rock,          // times the player walked into a rock's cell, setting it rolling or stopping it
    Lift,          // cells the player rose inside a lift
    SeeSaw,        // see-saws tipped
    Collapse,      // collapsing floor worn by a step: a 2-step made 1-step, a 1-step gone
    ClikWall,      // ClikWalls shut behind the player
    FlipSlide,     // passes the player spent inside a flipped slide
    Travelator,    // passes the player stood on a travelator
    Slide,         // passes the player spent inside any slide
    Water,         // passes the player spent in water
    Bat,           // passes a bat flew within two cells of the player
    Count
};
constexpr int kMechanisms = static_cast<int>(Mechanism::Count);

// The lower-case name a level's idea gives a mechanism ("door switch", "ClikWall").
const char* MechanismName(Mechanism mechanism);
// The mechanism of that name; false when there is none.
bool MechanismFromName(const std::string& name, Mechanism& mechanism);

struct MechanismUse {
    int loaded = 0;     // 0 when the level could not be loaded
    int completed = 0;  // 1 when the script completed the level
    int passes = 0;     // passes of play replayed, up to the one that completed it
    std::array<int, kMechanisms> counts = {};
    int operator[](Mechanism mechanism) const { return counts[static_cast<int>(mechanism)]; }
};

// The script's first pass of play: two after its last Action, which starts the level.
int FirstPlayPass(const KeyScript& script);

// Plays the script on the level (a host path) from its first play frame, pass
// `first` of the script, until the level ends or maxPasses have run.
MechanismUse ReplayForMechanisms(const std::string& levelPath, const KeyScript& script, int first, int difficulty,
                                 int maxPasses);
