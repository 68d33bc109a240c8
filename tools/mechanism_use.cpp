// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mechanism_use.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "tools/solver.h"

namespace {
// Replays a script pass by pass and works out what the player used by comparing the game state
// before and after each pass, with no hooks in the play code. ReplayForMechanisms loads the level,
// then alternates PlayPass and Watcher::Count until play stops. The watcher reads the global Game
// and the grid, and keeps its own copy of the last state, so it has to be built after loading and
// called once after every pass.
constexpr int kActionKey = 0x0D;
constexpr int kPassesToPlay = 2;  // from the Action that starts a level to its first play pass
constexpr int kBatReach = 2;      // cells: a bat this near is one the player had to mind

// Indexed by Mechanism, so the order must match the enum and a new mechanism needs its name at the
// same place.
constexpr const char* kNames[kMechanisms] = {
    "door switch", "floor switch", "rock on switch", "door",  "teleporter", "rock",  "lift", "see-saw",
    "collapse",    "ClikWall",     "flip slide",     "travelator", "slide", "water", "bat",
};

// The cells whose code a pass may change: the grid's mechanisms.
bool Tracked(TileCode code) {
    switch (code) {
        case TileFlipFloor: case TileFlipSlide: case TileFloorSwitchOff: case TileFloorSwitchOn:
        case TileDoorClosed: case TileDoorOpen: case TileDoorSwitchOff: case TileDoorSwitchOn:
        case TileSeeSawFlat: case TileSeeSawLeftUp: case TileSeeSawRightUp:
        case TileCollapse2: case TileCollapse1: case TileClikWall:
            return true;
        default:
            return false;
    }
}

// A flipped slide counts as a slide too, so a pass inside one adds to both FlipSlide and Slide.
bool IsTeleporter(TileCode code) { return HasTileClass(code, ClassTeleporter); }
bool IsSlide(TileCode code) { return code == TileSlideLeft || code == TileSlideRight || code == TileFlipSlide; }
bool IsDoorSwitch(TileCode code) { return code == TileDoorSwitchOff || code == TileDoorSwitchOn; }
bool IsFloorSwitch(TileCode code) { return code == TileFloorSwitchOff || code == TileFloorSwitchOn; }

struct Place {
    int32_t x, y;
    bool operator==(const Place&) const = default;
};
Place Player() { return {Game.PlayerX, Game.PlayerY}; }
// The larger of the two offsets, so a diagonal neighbour is at distance 1, and (3,4) to (5,5) is
// 2.
int Distance(Place a, Place b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// What one pass changed, seen from the state before it and after it.
class Watcher {
public:
    // Picks the cells to watch once, by their code at the start, which spares a scan of the whole
    // grid on each pass. A cell that gains a tracked code later is not watched.
    Watcher() {
        for (int32_t index = 0; index < kGridCells; index++)
            if (Tracked(CellAtIndex(index))) cells_.push_back(index);
        codes_.resize(cells_.size());
        Remember();
    }

    void Count(MechanismUse& use) {
        auto add = [&](Mechanism mechanism, int n = 1) { use.counts[static_cast<int>(mechanism)] += n; };
        Place now = Player();
        TileCode here = CellAt(now.x, now.y);
        // One toggle can change several switch cells. These flags gather them, so that a pass
        // counts at most one door toggle and one floor toggle.
        bool doorsToggled = false, floorsToggled = false, pressedDoors = false, pressedFloors = false;
        for (size_t i = 0; i < cells_.size(); i++) {
            TileCode was = codes_[i], is = CellAtIndex(cells_[i]);
            if (was == is) continue;
            bool atPlayer = cells_[i] == CellIndex(now.x, now.y);
            // The press is the player's only if a switch in the player's own cell went from on to
            // something else; otherwise the toggle is put down to a rock.
            if (IsDoorSwitch(was)) {
                doorsToggled = true;
                pressedDoors = pressedDoors || (atPlayer && was == TileDoorSwitchOn);
            } else if (IsFloorSwitch(was)) {
                floorsToggled = true;
                pressedFloors = pressedFloors || (atPlayer && was == TileFloorSwitchOn);
            } else if (was == TileSeeSawFlat && (is == TileSeeSawLeftUp || is == TileSeeSawRightUp)) {
                add(Mechanism::SeeSaw);
            } else if ((was == TileCollapse2 && is == TileCollapse1) || (was == TileCollapse1 && is == TileEmpty)) {
                add(Mechanism::Collapse);
            } else if (was == TileClikWall && is == TileClikWallShut) {
                add(Mechanism::ClikWall);
            }
        }
        if (doorsToggled) add(pressedDoors ? Mechanism::DoorSwitch : Mechanism::RockOnSwitch);
        if (floorsToggled) add(pressedFloors ? Mechanism::FloorSwitch : Mechanism::RockOnSwitch);
        // The player began the pass in a teleporter and ended it more than one cell away, further
        // than a plain step.
        if (IsTeleporter(playerCode_) && Distance(player_, now) > 1) add(Mechanism::Teleporter);
        // Uses the cell the player was in before the pass: it held a lift, and the player is now
        // exactly one cell higher.
        if (playerCode_ == TileLift && now.x == player_.x && now.y == player_.y - 1) add(Mechanism::Lift);
        // Counts the step in, not the passes spent standing in the doorway.
        if (here == TileDoorOpen && !(now == player_)) add(Mechanism::Door);
        if (here == TileFlipSlide) add(Mechanism::FlipSlide);
        if (IsSlide(here)) add(Mechanism::Slide);
        if (here == TileWater) add(Mechanism::Water);
        TileCode below = CellAt(now.x, now.y + 1);
        if (below == TileTravelatorLeft || below == TileTravelatorRight) add(Mechanism::Travelator);
        bool batNear = false;
        // Mover slots are numbered from 1.
        for (int32_t i = 1; i <= Game.MoverCount; i++) {
            const Mover& mover = Game.Movers[i];
            Place at{mover.x, mover.y};
            // A rock sharing the player's cell counts unless its slot was already in the player's
            // cell before this pass, so staying together is not counted again. The size test
            // leaves out slots that were added during the pass.
            if (mover.kind == MoverRock && at == now && !(i < static_cast<int32_t>(rocks_.size()) && rocks_[i] == player_))
                add(Mechanism::Rock);
            batNear = batNear || (mover.kind == MoverBat && Distance(at, now) <= kBatReach);
        }
        // Counts passes, not bats: two bats nearby still add one.
        if (batNear) add(Mechanism::Bat);
        // Must come last, as the checks above need the state from before the pass.
        Remember();
    }

private:
    void Remember() {
        for (size_t i = 0; i < cells_.size(); i++) codes_[i] = CellAtIndex(cells_[i]);
        player_ = Player();
        playerCode_ = CellAt(player_.x, player_.y);
        // One entry more than there are movers, so that a slot number is the index; entry 0 is
        // never used.
        rocks_.assign(Game.MoverCount + 1, Place{-1, -1});
        for (int32_t i = 1; i <= Game.MoverCount; i++) rocks_[i] = {Game.Movers[i].x, Game.Movers[i].y};
    }

    std::vector<int32_t> cells_;
    std::vector<TileCode> codes_;
    Place player_{0, 0};
    TileCode playerCode_ = TileEmpty;
    std::vector<Place> rocks_;  // every mover's cell, by slot
};
}  // namespace

const char* MechanismName(Mechanism mechanism) { return kNames[static_cast<int>(mechanism)]; }

// When no name matches, the mechanism passed in is left as it was. Case and spaces must match
// exactly.
bool MechanismFromName(const std::string& name, Mechanism& mechanism) {
    for (int i = 0; i < kMechanisms; i++)
        if (name == kNames[i]) {
            mechanism = static_cast<Mechanism>(i);
            return true;
        }
    return false;
}

// Takes the latest entry that holds the Action key, wherever it stands in the list: Actions at
// passes 10 and 50 give 52. A script without one gives 2.
int FirstPlayPass(const KeyScript& script) {
    int last = 0;
    for (const auto& entry : script.entries)
        if (std::find(entry.keys.begin(), entry.keys.end(), kActionKey) != entry.keys.end())
            last = std::max(last, entry.first);
    return last + kPassesToPlay;
}

MechanismUse ReplayForMechanisms(const std::string& levelPath, const KeyScript& script, int first, int difficulty,
                                 int maxPasses) {
    MechanismUse use;
    if (!LoadForSolving(levelPath, difficulty)) return use;
    use.loaded = 1;
    Watcher watcher;
    // Also ends when play stops without the level being done; completed then stays 0, as it does
    // when maxPasses runs out.
    for (int pass = 0; pass < maxPasses && Game.GameMode == ModePlay && Game.QuitRequested == 0; pass++) {
        PlayPass(script.KeysAt(first + pass));
        use.passes = pass + 1;
        // Counted before the test for the end, so what the player used in the completing pass is
        // included.
        watcher.Count(use);
        if (Game.GameMode == ModeLevelDone) {
            use.completed = 1;
            break;
        }
    }
    return use;
}
