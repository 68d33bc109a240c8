// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/distances.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/game_state.h"
#include "game/timings.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/api/pass.h"
#include "tools/hash_mix.h"

namespace {
constexpr int32_t kLastColumn = 149, kLastRow = 166;
// A switch's sweep toggles the cells of columns and rows 1 to 149 only.
constexpr int32_t kLastSweptLine = 149;
// A jump hangs for at most kLongestJumpHang, a pass a step, and a step sideways takes two of them.
constexpr int32_t kHangSteps = kLongestJumpHang / kPassLength / 2;
constexpr size_t kWordBits = 64;
// Of the model's memory, the share kept of the layouts let go.
constexpr size_t kKeptShare = 2;
// A layout of up to a screen's worth of cells is worked out again sooner than it is found among those kept.
constexpr int32_t kCellsWorthKeeping = 22 * 27;
bool Teleporter(TileCode code) { return HasTileClass(code, ClassTeleporter); }
bool Floor(TileCode code) { return HasTileClass(code, ClassFloor); }
bool Solid(TileCode code) { return HasTileClass(code, ClassSolid); }
bool Slide(TileCode code) { return HasTileClass(code, ClassSlide); }

bool Ladder(TileCode code) { return HasTileClass(code, ClassLadder); }
// What the player stands on, which ends a jump's hang.
bool StandsOn(TileCode code) { return HasTileClass(code, ClassFloor | ClassSolid | ClassLadder); }
bool HoldsUp(TileCode code) { return HasTileClass(code, ClassFloor | ClassSolid | ClassLadder | ClassWater); }
// A slide carries the player on and down, never up: it holds him only where he stands on something.
bool HoldsInside(TileCode code) { return HasTileClass(code, ClassLadder | ClassWater | ClassLift); }

bool DoorKind(TileCode code) {
    return code == TileDoorClosed || code == TileDoorOpen || code == TileDoorSwitchOff || code == TileDoorSwitchOn;
}
bool FlipKind(TileCode code) {
    return code == TileFlipFloor || code == TileFlipSlide || code == TileFloorSwitchOff || code == TileFloorSwitchOn;
}

// What the model asks of a cell, by its code.
using Traits = uint16_t;
enum : Traits {
    kEnterable = 1 << 0, kFloorHere = 1 << 1, kHoldsUp = 1 << 2, kHoldsInside = 1 << 3, kSlideHere = 1 << 4,
    kStandsOn = 1 << 5, kLadderHere = 1 << 6, kTeleporterHere = 1 << 7,
    // A see-saw with an end tipped up: the player cannot step into it from that side.
    kRightEndUp = 1 << 8, kLeftEndUp = 1 << 9,
    kDoorSwitchOnHere = 1 << 10, kFloorSwitchOnHere = 1 << 11,
};
// Beyond the model's cells lies wall.
constexpr Traits kBeyond = kHoldsUp | kStandsOn;

Traits TraitsOfCode(TileCode c) {
    return static_cast<Traits>(
        (!Solid(c) && c != TileSpike && c != TileSpikeHanging ? kEnterable : 0) | (Floor(c) ? kFloorHere : 0) |
        (HoldsUp(c) ? kHoldsUp : 0) | (HoldsInside(c) ? kHoldsInside : 0) | (Slide(c) ? kSlideHere : 0) |
        (StandsOn(c) ? kStandsOn : 0) | (Ladder(c) ? kLadderHere : 0) | (Teleporter(c) ? kTeleporterHere : 0) |
        (c == TileSeeSawRightUp ? kRightEndUp : 0) | (c == TileSeeSawLeftUp ? kLeftEndUp : 0) |
        (c == TileDoorSwitchOn ? kDoorSwitchOnHere : 0) | (c == TileFloorSwitchOn ? kFloorSwitchOnHere : 0));
}

// The same from a table made once: Build asks it of every cell of every layer.
Traits TraitsOf(TileCode c) {
    static const std::array<Traits, kTileCodes> table = [] {
        std::array<Traits, kTileCodes> t{};
        for (TileCode code = 0; code < kTileCodes; code++) t[code] = TraitsOfCode(code);
        return t;
    }();
    return c >= 0 && c < kTileCodes ? table[c] : TraitsOfCode(c);
}

// The moves a node can have, as bits.
enum : uint8_t {
    kLeft = 1 << 0, kRight = 1 << 1, kDown = 1 << 2, kUp = 1 << 3, kTeleport = 1 << 4, kDoorSwitch = 1 << 5,
    kFloorSwitch = 1 << 6,
};
// The rows of wall the model's traits have above and below: the moves look one row up and two down.
constexpr int32_t kPadAbove = 1, kPadRows = 3;

// The code a switch's sweep turns a cell into.
TileCode Toggled(TileCode code) { return DoorKind(code) || FlipKind(code) ? FindTile(code)->becomes[0] : code; }

// Cells that change one at a time, as the model sees them: a floor half worn still holds.
bool ChangesAlone(TileCode code) { return HasTileClass(code, ClassShuts | ClassCollapsing | ClassSeeSaw); }
TileCode ModelCode(TileCode code) { return code == TileCollapse1 ? TileCollapse2 : code; }

// Lets go of the half of a table's entries used longest ago, each handed to goes first.
template <typename Table, typename Goes>
void LetGoOfOlderHalf(Table& table, Goes goes) {
    std::vector<uint64_t> uses;
    for (const auto& entry : table) uses.push_back(entry.second.lastUse);
    if (uses.empty()) return;
    std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
    uint64_t newest = uses[uses.size() / 2];
    for (auto it = table.begin(); it != table.end();) {
        if (it->second.lastUse < newest) {
            goes(it->second);
            it = table.erase(it);
        } else {
            ++it;
        }
    }
}

// Begins a search back from the targets.
void Begin(SearchBack& search, const std::vector<int32_t>& targets, size_t nodes, uint16_t noWay) {
    search.distance.assign(nodes, noWay);
    search.queue.clear();
    search.next = 0;
    for (int32_t target : targets) {
        if (search.distance[target] == 0) continue;
        search.distance[target] = 0;
        search.queue.push_back(target);
    }
}

constexpr int32_t kEveryNode = -1;
constexpr size_t kFetchAhead = 8;
constexpr uint32_t kNoBound = UINT32_MAX;

// The kinds of move into a node: from the node above, left, right or below it, from a
// teleporter, and by a switch from the same cell in a layer of the other setting.
enum : uint8_t {
    kFromAbove = 1 << 0, kFromLeft = 1 << 1, kFromRight = 1 << 2, kFromBelow = 1 << 3, kFromTeleporter = 1 << 4,
    kByDoorSwitch = 1 << 5, kByFloorSwitch = 1 << 6,
};
// A node's number in Tarjan's search: not met yet, and the first component's.
constexpr int32_t kUnmet = INT32_MAX, kFirstPlaced = kUnmet - 1;
// Where more than this share of the nodes has a way to a move that differs, the components
// are found again whole.
constexpr size_t kMostChangedShare = 3;
// How many moves each set of kinds is: one a kind.
constexpr std::array<uint8_t, 256> kMovesOfKinds = [] {
    std::array<uint8_t, 256> moves{};
    for (size_t kinds = 0; kinds < moves.size(); kinds++) moves[kinds] = static_cast<uint8_t>(std::popcount(kinds));
    return moves;
}();
constexpr uint8_t kBySwitch = kByDoorSwitch | kByFloorSwitch, kFromAfar = kFromTeleporter | kBySwitch;
}  // namespace

int32_t Distances::Node(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return -1;
    return Cell(x, y);
}

Distances::Distances(size_t mostBytes, std::chrono::steady_clock::time_point deadline)
    : mostKeptBytes_(mostBytes / kKeptShare),
      columns_(std::clamp(Game.LevelWidth, 0, kLastColumn) + 1),
      rows_(std::clamp(Game.LevelHeight, 0, kLastRow) + 1),
      cells_(columns_ * rows_),
      mostBytes_(mostBytes) {
    for (int32_t y = 0; y < rows_; y++)
        for (int32_t x = 0; x < columns_; x++) {
            TileCode code = CellAt(x, y);
            if (code == TileSphere) sphereCells_.push_back(CellIndex(x, y));
            if (code == TileExitClosed || code == TileExitOpen) exitCells_.push_back(Cell(x, y));
            if (ChangesAlone(code)) {
                changingCells_.push_back(CellIndex(x, y));
                startCodes_.push_back(code);
            }
            bool swept = x >= 1 && y >= 1 && x <= kLastSweptLine && y <= kLastSweptLine;
            if (swept && DoorKind(code)) doorCells_.emplace_back(Cell(x, y), code);
            if (swept && FlipKind(code)) flipCells_.emplace_back(Cell(x, y), code);
        }
    if (!doorCells_.empty()) doorBit_ = layers_, layers_ *= 2;
    if (!flipCells_.empty()) flipBit_ = layers_, layers_ *= 2;
    // The rocks that can reach a switch from where they start are followed wherever they go.
    std::vector<TileCode> codes = GridCodes({});
    for (int32_t layer = 0; layer < layers_; layer++) {
        SetLayer(codes, layer);
        for (int32_t i = 1; i <= std::clamp(Game.MoverCount, 0, kMaxMovers); i++) {
            const Mover& rock = Game.Movers[i];
            if (rock.kind != MoverRock || Node(rock.x, rock.y) < 0 ||
                std::find(switchRocks_.begin(), switchRocks_.end(), i) != switchRocks_.end())
                continue;
            if ((doorBit_ && RockReaches(codes, Cell(rock.x, rock.y), TileDoorSwitchOn)) ||
                (flipBit_ && RockReaches(codes, Cell(rock.x, rock.y), TileFloorSwitchOn)))
                switchRocks_.push_back(i);
        }
    }

    exitBit_ = sphereCells_.size();
    targetWords_ = exitBit_ / kWordBits + 1;
    for (int32_t layer = 0; layer < layers_; layer++) {
        for (size_t i = 0; i < sphereCells_.size(); i++)
            targetNodes_.emplace_back(layer * cells_ + ModelCell(sphereCells_[i]), i);
        for (int32_t cell : exitCells_) targetNodes_.emplace_back(layer * cells_ + cell, exitBit_);
    }

    recall_ = ReadingRecall(2 + targetWords_ + switchRocks_.size(), 1 + targetWords_ + kQuestionWords,
                            static_cast<size_t>(layers_) * cells_ * kRecallSlotsPerNode, kRecallBytes);
    Ways& start = Current();
    int32_t player = Node(Game.PlayerX, Game.PlayerY);
    if (player >= 0) player += LayerSoon() * cells_;
    std::vector<Detour> detours;
    if (player >= 0) detours = Detours(start);
    uint32_t longest = 0;
    auto measure = [&](SearchBack& map) {
        SearchOn(map, kEveryNode, kNoBound, start);
        for (uint16_t d : map.distance)
            if (d != kNoWay) longest = std::max<uint32_t>(longest, d);
        return player >= 0 && Way(start, map, player, detours) != kNoWay;
    };
    exitFromStart_ = measure(ExitMap(start));
    // The longest way to a single sphere needs its own map: worked out once, and let go.
    for (size_t i = 0; i < sphereCells_.size(); i++) {
        if (std::chrono::steady_clock::now() > deadline) {
            cutShort_ = true;
            return;
        }
        ChargeSphere(start, i);
        SearchBack toSphere;
        BeginInEveryLayer(toSphere, {ModelCell(sphereCells_[i])}, start);
        sphereFromStart_.push_back(measure(toSphere));
    }
    crossing_ = longest + 1;
}

int32_t Distances::LayerNow() const {
    int32_t layer = 0;
    // Every cell of a kind is toggled at once: the first tells the setting of all.
    auto toggled = [&](const std::pair<int32_t, TileCode>& first) {
        return CellAt(first.first % columns_, first.first / columns_) != first.second;
    };
    if (doorBit_ && toggled(doorCells_[0])) layer |= doorBit_;
    if (flipBit_ && toggled(flipCells_[0])) layer |= flipBit_;
    return layer;
}

int32_t Distances::LayerSoon() const {
    int32_t layer = LayerNow();
    // A rock on its way to a switch, or on one, toggles it at its next steps: the model counts it done.
    for (int32_t i : switchRocks_) {
        const Mover& rock = Game.Movers[i];
        int32_t x = rock.x, y = rock.y;
        for (int32_t step = 0; step < cells_ && Node(x, y) >= 0; step++) {
            TileCode here = CellAt(x, y), below = CellAt(x, y + 1);
            if (here == TileDoorSwitchOn || here == TileFloorSwitchOn) {
                layer ^= here == TileDoorSwitchOn ? doorBit_ : flipBit_;
                break;
            }
            if (here == TileLift && !Solid(CellAt(x, y - 1))) {
                y--;
            } else if (!(Floor(below) || Solid(below) || Slide(here) || here == TileWater)) {
                y++;
            } else if (rock.dx != 0 && !Solid(CellAt(x + rock.dx, y))) {
                x += rock.dx;
            } else {
                break;
            }
        }
    }
    return layer;
}

uint64_t Distances::LayoutKey(const std::vector<size_t>& gone) const {
    uint64_t layout = kHashStart;
    auto nextGone = gone.begin();
    for (size_t i = 0; i < changingCells_.size(); i++) {
        bool isGone = nextGone != gone.end() && *nextGone == i;
        if (isGone) ++nextGone;
        HashMix(layout, isGone ? TileEmpty : ModelCode(CellAtIndex(changingCells_[i])));
    }
    return layout;
}

uint64_t Distances::KeyNow() {
    // Most reads find the changing cells as the read before did: comparing is quicker than hashing.
    bool same = keyKnown_;
    for (size_t i = 0; i < changingCells_.size() && same; i++) same = keyCodes_[i] == CellAtIndex(changingCells_[i]);
    if (!same) {
        keyCodes_.resize(changingCells_.size());
        wornNow_.clear();
        wornHash_ = kHashStart;
        for (size_t i = 0; i < changingCells_.size(); i++) {
            keyCodes_[i] = CellAtIndex(changingCells_[i]);
            if (startCodes_[i] != TileCollapse2 || keyCodes_[i] != TileCollapse1) continue;
            wornNow_.push_back(i);
            HashMix(wornHash_, static_cast<int64_t>(i));
        }
        keyNow_ = LayoutKey({});
        keyKnown_ = true;
    }
    return keyNow_;
}

Distances::Ways& Distances::Current(const std::vector<size_t>& gone) {
    uint64_t layout = gone.empty() ? KeyNow() : LayoutKey(gone);
    uses_++;
    // Read after read finds the layout the last one found.
    if (lastFound_ && lastFound_->key == layout) {
        lastFound_->lastUse = uses_;
        return *lastFound_;
    }
    auto found = layouts_.find(layout);
    if (found != layouts_.end()) {
        found->second.lastUse = uses_;
        lastFound_ = &found->second;
        return found->second;
    }
    // Over its memory, the model lets go of the half of its layouts used longest ago.
    if (bytes_ > mostBytes_) {
        lastFound_ = nullptr;
        LetGoOfOlderHalf(layouts_, [&](Ways& ways) {
            bytes_ -= ways.bytes;
            LetGo(std::move(ways));
        });
    }
    Ways ways;
    if (!TakeUp(layout, ways)) {
        const Ways* last = LastBuiltWays();
        // Until it is whole, what Build keeps of the last layout is of neither.
        last_.made = false;
        ways = Build(gone, last);
        last_.key = layout;
        last_.made = true;
    }
    ways.key = layout;
    ways.lastUse = uses_;
    ways.met = ++meetings_;
    ways.bytes = MoveListBytes(ways);
    bytes_ += ways.bytes;
    lastFound_ = &layouts_.emplace(layout, std::move(ways)).first->second;
    return *lastFound_;
}

const Distances::Ways* Distances::LastBuiltWays() const {
    if (!last_.made) return nullptr;
    // Let go since, it may still be kept.
    auto built = layouts_.find(last_.key);
    const Ways* last = built != layouts_.end() ? &built->second : nullptr;
    auto kept = kept_.find(last_.key);
    if (!last && kept != kept_.end()) last = &kept->second;
    bool whole = last && last->movesInto.size() == static_cast<size_t>(layers_ * cells_);
    return whole ? last : nullptr;
}

size_t Distances::HeldBytes(const Ways& ways) {
    auto searchBytes = [](const SearchBack& search) {
        return search.distance.size() * sizeof(uint16_t) + search.queue.capacity() * sizeof(int32_t);
    };
    size_t bytes = MoveListBytes(ways) + ways.component.size() * sizeof(int32_t) +
                   ways.reaches.size() * sizeof(uint64_t) + searchBytes(ways.toExit);
    for (const auto& entry : ways.toNearest) bytes += searchBytes(entry.second);
    return bytes;
}

void Distances::LetGo(Ways&& ways) {
    // What hangs on when the layout was met goes: what a rock toggles from where it is
    // is read from the level as it stands, and the charges are made anew.
    ways.rocks.clear();
    ways.safe.clear();
    ways.sphereCharged.clear();
    ways.exitCharged = false;
    size_t held = HeldBytes(ways);
    if (held > mostKeptBytes_ || cells_ <= kCellsWorthKeeping) return;
    // Over its room, the half let go longest ago goes for good.
    if (keptBytes_ + held > mostKeptBytes_)
        LetGoOfOlderHalf(kept_, [&](const Ways& gone) { keptBytes_ -= HeldBytes(gone); });
    keptBytes_ += held;
    uint64_t key = ways.key;
    kept_.emplace(key, std::move(ways));
}

bool Distances::TakeUp(uint64_t key, Ways& ways) {
    auto found = kept_.find(key);
    if (found == kept_.end()) return false;
    keptBytes_ -= HeldBytes(found->second);
    ways = std::move(found->second);
    kept_.erase(found);
    return true;
}

void Distances::Charge(Ways& ways, size_t bytes) {
    ways.bytes += bytes;
    bytes_ += bytes;
}

void Distances::ChargeSphere(Ways& ways, size_t sphere) {
    if (ways.sphereCharged.empty()) ways.sphereCharged.resize(sphereCells_.size());
    if (ways.sphereCharged[sphere]) return;
    ways.sphereCharged[sphere] = true;
    Charge(ways, MapBytes());
}

void Distances::ChargeExit(Ways& ways) {
    if (ways.exitCharged) return;
    ways.exitCharged = true;
    Charge(ways, MapBytes());
}

void Distances::BeginInEveryLayer(SearchBack& search, const std::vector<int32_t>& cells, const Ways& ways) const {
    std::vector<int32_t> targets;
    for (int32_t layer = 0; layer < layers_; layer++)
        for (int32_t cell : cells) targets.push_back(layer * cells_ + cell);
    Begin(search, targets, ways.movesInto.size(), kNoWay);
}

// Searches back on, over the moves into each node, until the node is reached (every node,
// for kEveryNode) or every node nearer than the bound is; its distance, if less than the
// bound. A node's distance is final once it is reached, and the nodes are reached nearest first.
uint16_t Distances::SearchOn(SearchBack& search, int32_t node, uint32_t bound, const Ways& ways) const {
    // The distances and the place in the queue held apart: the queue's growth moves neither.
    uint16_t* distance = search.distance.data();
    std::vector<int32_t>& queue = search.queue;
    size_t next = search.next;
    MovesFrom from;
    while ((node == kEveryNode || distance[node] == kNoWay) && next < queue.size() &&
           uint32_t{distance[queue[next]]} + 1 < bound) {
        // The node a few places on in the queue is fetched while this one is looked at.
        if (next + kFetchAhead < queue.size()) __builtin_prefetch(&ways.movesInto[queue[next + kFetchAhead]]);
        int32_t to = queue[next++];
        auto further = static_cast<uint16_t>(std::min<int32_t>(distance[to] + 1, kNoWay - 1));
        for (int32_t i = 0, count = MovesInto(ways, to, from); i < count; i++) {
            if (distance[from[i]] != kNoWay) continue;
            distance[from[i]] = further;
            queue.push_back(from[i]);
        }
    }
    search.next = next;
    // A search that has reached all it can needs its queue no more.
    if (next == queue.size()) std::vector<int32_t>().swap(queue);
    return node == kEveryNode ? kNoWay : distance[node];
}

SearchBack& Distances::ExitMap(Ways& ways) {
    ChargeExit(ways);
    if (ways.toExit.distance.empty()) BeginInEveryLayer(ways.toExit, exitCells_, ways);
    return ways.toExit;
}

SearchBack& Distances::NearestMap(Ways& ways, const std::vector<size_t>& spheres) {
    uint64_t key = kHashStart;
    for (size_t i : spheres) HashMix(key, static_cast<int64_t>(i));
    SearchBack& map = ways.toNearest[key];
    if (map.distance.empty()) {
        // The nearest of several targets is one search back from all of them at once.
        std::vector<int32_t> cells;
        for (size_t i : spheres) cells.push_back(ModelCell(sphereCells_[i]));
        BeginInEveryLayer(map, cells, ways);
    }
    return map;
}

const Distances::Ways* Distances::ComponentsFoundLast() const {
    if (!componentsFound_) return nullptr;
    auto known = layouts_.find(componentsFoundFor_);
    const Ways* found = known != layouts_.end() ? &known->second : nullptr;
    auto kept = kept_.find(componentsFoundFor_);
    if (!found && kept != kept_.end()) found = &kept->second;
    // Met again since it was let go for good, it is being worked out anew.
    return found && !found->component.empty() ? found : nullptr;
}

bool Distances::MarkChanged(const Ways& ways, const Ways& before, size_t most) {
    // A node that has no way to a move that differs has the same ways on as before.
    std::vector<int32_t>& changed = search_.changed;
    std::vector<uint8_t>& isChanged = search_.isChanged;
    isChanged.resize(ways.movesInto.size());
    changed.clear();
    auto mark = [&](int32_t node) {
        if (!isChanged[node]) isChanged[node] = true, changed.push_back(node);
    };
    MovesFrom now, then;
    size_t nodes = ways.movesInto.size();
    for (size_t node = 0; node < nodes; node++) {
        // Most of the nodes are the same: compared a word at a time.
        constexpr size_t kWord = sizeof(uint64_t);
        if (node % kWord == 0 && node + kWord <= nodes &&
            std::memcmp(&ways.movesInto[node], &before.movesInto[node], kWord) == 0) {
            node += kWord - 1;
            continue;
        }
        if (ways.movesInto[node] == before.movesInto[node]) continue;
        int32_t nowCount = MovesInto(ways, static_cast<int32_t>(node), now);
        int32_t thenCount = MovesInto(before, static_cast<int32_t>(node), then);
        // The nodes a move differs from: listed in one layout and not the other.
        for (int32_t i = 0; i < nowCount; i++)
            if (std::find(then.begin(), then.begin() + thenCount, now[i]) == then.begin() + thenCount) mark(now[i]);
        for (int32_t i = 0; i < thenCount; i++)
            if (std::find(now.begin(), now.begin() + nowCount, then[i]) == now.begin() + nowCount) mark(then[i]);
    }
    for (size_t next = 0; next < changed.size() && changed.size() <= most; next++)
        for (int32_t i = 0, count = MovesInto(ways, changed[next], now); i < count; i++) mark(now[i]);
    return changed.size() <= most;
}

void Distances::PlaceComponents(const Ways& ways, const std::vector<int32_t>& from) {
    // Tarjan's, as Pearce has it: one number a node, its order of visit lowered to the
    // lowest it leads back to, and once it is in a component that component's, counted
    // down from the top so that it lowers nothing, as a node not met does not. A stack of
    // its own, for a level has too many nodes for recursion. The moves from a node are
    // looked at all at once, not one by one, for which way each goes is a toss of a coin.
    // A component is placed once all it is reached from are.
    std::vector<int32_t>&low = search_.low, &open = search_.open, &members = search_.members;
    std::vector<ComponentSearch::Call>& calls = search_.calls;
    int32_t visited = 0, placed = kFirstPlaced;
    auto visit = [&](int32_t node) {
        low[node] = ++visited;
        ComponentSearch::Call& call = calls.emplace_back();
        call.node = node, call.order = visited, call.next = 0;
        call.count = MovesInto(ways, node, call.from);
    };
    for (int32_t start : from) {
        if (low[start] != kUnmet) continue;
        visit(start);
        while (!calls.empty()) {
            ComponentSearch::Call& call = calls.back();
            int32_t lowest = low[call.node];
            uint32_t unmet = 0;
            for (int32_t i = call.next; i < call.count; i++) {
                int32_t reached = low[call.from[i]];
                lowest = std::min(lowest, reached);
                unmet |= uint32_t{reached == kUnmet} << i;
            }
            low[call.node] = lowest;
            if (unmet != 0) {
                // Its number lowers this one's once it has been visited.
                call.next = std::countr_zero(unmet);
                visit(call.from[call.next]);
                continue;
            }
            int32_t root = call.node;
            bool isRoot = lowest == call.order;
            calls.pop_back();
            if (!isRoot) {
                open.push_back(root);
                continue;
            }
            // The nodes met since the root that lead back no further are its component's.
            while (!open.empty() && low[open.back()] >= lowest) {
                low[open.back()] = placed;
                members.push_back(open.back());
                open.pop_back();
            }
            low[root] = placed--;
            members.push_back(root);
        }
    }
}

void Distances::FindComponents(Ways& ways) {
    // Over the moves taken backwards: the nodes with a way to a target, and the rest, which
    // share a last component that reaches nothing. Most layouts differ from the one whose
    // components were found last in a few cells, and only the nodes with a way to a move
    // that differs can have other ways on: the components of the rest are the same, with
    // the same reach. The others are found again, from all of those nodes; from the targets
    // where the layout is worked out whole.
    size_t nodes = ways.movesInto.size();
    const Ways* before = ComponentsFoundLast();
    bool again = before && before->teleports == ways.teleports && before->component.size() == nodes &&
                 MarkChanged(ways, *before, nodes / kMostChangedShare);
    if (!again) before = nullptr;
    search_.low.resize(nodes, kUnmet);
    search_.members.clear();
    std::vector<int32_t>& from = search_.roots;
    from.clear();
    if (!before)
        for (const auto& target : targetNodes_) from.push_back(target.first);
    PlaceComponents(ways, before ? search_.changed : from);
    ReachOfPlaced(ways, before);
    NumberComponents(ways, before);
    for (int32_t node : search_.members) search_.low[node] = kUnmet;
    for (int32_t node : search_.changed) search_.isChanged[node] = false;
    search_.changed.clear();
    componentsFoundFor_ = ways.key;
    componentsFound_ = true;
}

size_t Distances::PlacedAs(int32_t node) const { return static_cast<size_t>(kFirstPlaced - search_.low[node]); }

void Distances::ReachOfPlaced(const Ways& ways, const Ways* before) {
    // Each component placed reaches its targets and what it leads into: from the last placed
    // back, each passes it on to those it is reached from once it has all. Those it leads
    // into that were not placed reach what they did before.
    const std::vector<int32_t>& members = search_.members;
    size_t words = targetWords_, placed = members.empty() ? 0 : PlacedAs(members.back()) + 1;
    std::vector<uint64_t>& reaches = search_.reaches;
    reaches.assign(placed * words, 0);
    auto passOn = [&](const uint64_t* reached, size_t into) {
        for (size_t w = 0; w < words; w++) reaches[into * words + w] |= reached[w];
    };
    for (const auto& [node, bit] : targetNodes_)
        if (search_.low[node] != kUnmet) reaches[PlacedAs(node) * words + bit / kWordBits] |= uint64_t{1} << bit % kWordBits;
    MovesFrom to;
    for (int32_t node : members)
        for (int32_t i = 0, count = before ? MovesOutOf(ways, node, to) : 0; i < count; i++)
            if (search_.low[to[i]] == kUnmet)
                passOn(&before->reaches[static_cast<size_t>(before->component[to[i]]) * words], PlacedAs(node));
    for (size_t m = members.size(); m-- > 0;) {
        size_t id = PlacedAs(members[m]);
        for (int32_t i = 0, count = MovesInto(ways, members[m], to); i < count; i++)
            if (PlacedAs(to[i]) != id) passOn(&reaches[id * words], PlacedAs(to[i]));
    }
}

void Distances::NumberComponents(Ways& ways, const Ways* before) {
    // The components kept are numbered first, in their order before, then those placed that
    // reach a target; what reaches nothing comes last.
    size_t words = targetWords_, nodes = ways.movesInto.size();
    size_t placed = search_.reaches.size() / words, nothingBefore = before ? before->reaches.size() / words - 1 : 0;
    std::vector<int32_t>&kept = search_.numberKept, &numberPlaced = search_.numberPlaced;
    constexpr int32_t kNotKept = -1;
    kept.assign(nothingBefore + 1, 0);
    for (int32_t node : search_.members)
        if (before) kept[static_cast<size_t>(before->component[node])] = kNotKept;
    int32_t components = 0;
    for (size_t id = 0; id < nothingBefore; id++)
        if (kept[id] != kNotKept) kept[id] = components++;
    numberPlaced.resize(placed);
    for (size_t id = 0; id < placed; id++) {
        auto row = search_.reaches.begin() + static_cast<ptrdiff_t>(id * words);
        bool reachesAny = std::any_of(row, row + static_cast<ptrdiff_t>(words), [](uint64_t w) { return w != 0; });
        numberPlaced[id] = reachesAny ? components++ : kNotKept;
    }
    int32_t nothing = components;
    // A component not kept has all its nodes placed anew.
    for (int32_t& id : kept) id = id == kNotKept ? nothing : id;
    kept[nothingBefore] = nothing;
    if (before) {
        ways.component.resize(before->component.size());
        std::transform(before->component.begin(), before->component.end(), ways.component.begin(),
                       [&kept](int32_t id) { return kept[id]; });
    } else {
        ways.component.assign(nodes, nothing);
    }
    for (int32_t node : search_.members) {
        int32_t id = numberPlaced[PlacedAs(node)];
        ways.component[node] = id == kNotKept ? nothing : id;
    }
    ways.reaches.assign(static_cast<size_t>(nothing + 1) * words, 0);
    auto copyRow = [&](const std::vector<uint64_t>& table, size_t id, int32_t into) {
        auto row = table.begin() + static_cast<ptrdiff_t>(id * words);
        std::copy(row, row + static_cast<ptrdiff_t>(words), ways.reaches.begin() + static_cast<ptrdiff_t>(into) * words);
    };
    for (size_t id = 0; id < nothingBefore; id++)
        if (kept[id] != nothing) copyRow(before->reaches, id, kept[id]);
    for (size_t id = 0; id < placed; id++)
        if (numberPlaced[id] != kNotKept) copyRow(search_.reaches, id, numberPlaced[id]);
}

const uint64_t* Distances::Reaches(Ways& ways, int32_t node) {
    if (ways.component.empty()) FindComponents(ways);
    return &ways.reaches[static_cast<size_t>(ways.component[node]) * targetWords_];
}

Distances::Targets Distances::SphereBits(const std::vector<size_t>& spheres) const {
    Targets bits(targetWords_, 0);
    for (size_t i : spheres) bits[i / kWordBits] |= uint64_t{1} << i % kWordBits;
    return bits;
}

Distances::Targets Distances::FromSphere(Ways& ways, size_t sphere) {
    Targets bits(targetWords_, 0);
    for (int32_t layer = 0; layer < layers_; layer++) {
        const uint64_t* reached = Reaches(ways, layer * cells_ + ModelCell(sphereCells_[sphere]));
        for (size_t w = 0; w < targetWords_; w++) bits[w] |= reached[w];
    }
    return bits;
}

std::vector<TileCode> Distances::GridCodes(const std::vector<size_t>& gone) const {
    std::vector<TileCode> codes(static_cast<size_t>(cells_));
    for (int32_t y = 0; y < rows_; y++) ReadRow(y, columns_, codes.data() + Cell(0, y));
    for (size_t i : gone) codes[ModelCell(changingCells_[i])] = TileEmpty;
    return codes;
}

void Distances::SetLayer(std::vector<TileCode>& codes, int32_t layer) const {
    // The switches' cells as the layer's settings make them from the ones they start with.
    for (const auto& [cell, code] : doorCells_) codes[cell] = layer & doorBit_ ? Toggled(code) : code;
    for (const auto& [cell, code] : flipCells_) codes[cell] = layer & flipBit_ ? Toggled(code) : code;
}

bool Distances::RockReaches(const std::vector<TileCode>& codes, int32_t from, TileCode target) {
    auto code = [&](int32_t x, int32_t y) { return Node(x, y) < 0 ? TileEmpty : codes[Cell(x, y)]; };
    std::vector<bool>& seen = rockSeen_;
    std::vector<int32_t>& queue = rockQueue_;
    seen.resize(static_cast<size_t>(cells_));
    queue.assign(1, from);
    seen[from] = true;
    bool reached = false;
    for (size_t next = 0; next < queue.size(); next++) {
        int32_t x = queue[next] % columns_, y = queue[next] / columns_;
        TileCode here = code(x, y);
        if (here == target) {
            reached = true;
            break;
        }
        std::array<int32_t, 4> to{};
        size_t ways = 0;
        TileCode below = code(x, y + 1);
        bool held = Floor(below) || Solid(below) || Slide(here) || here == TileWater;
        if (!held) {
            to[ways++] = Node(x, y + 1);
        } else {
            // Pushed either way, it rolls on until a wall stops it; a lift carries it up.
            if (!Solid(code(x - 1, y))) to[ways++] = Node(x - 1, y);
            if (!Solid(code(x + 1, y))) to[ways++] = Node(x + 1, y);
            if (here == TileLift && !Solid(code(x, y - 1))) to[ways++] = Node(x, y - 1);
            if (Slide(here)) to[ways++] = Node(x + (here == TileSlideLeft ? -1 : 1), y + 1);
        }
        for (size_t i = 0; i < ways; i++)
            if (to[i] >= 0 && !seen[to[i]]) {
                seen[to[i]] = true;
                queue.push_back(to[i]);
            }
    }
    // The cells met are all that was marked: the next search begins with none.
    for (int32_t cell : queue) seen[cell] = false;
    return reached;
}

int32_t Distances::Padded(int32_t layer, int32_t x, int32_t y) const {
    int32_t width = columns_ + 2;
    return (layer * (rows_ + kPadRows) + y + kPadAbove) * width + x + 1;
}

void Distances::FindTeleports(const std::vector<TileCode>& codes) {
    // The teleporters of each colour in column order: each leads on to the next of its
    // colour, round to the first. Switches toggle none, so every layer has the same.
    std::vector<std::pair<TileCode, int32_t>> rings;
    for (int32_t x = 0; x < columns_; x++)
        for (int32_t y = 0; y < rows_; y++)
            if (Teleporter(codes[Cell(x, y)])) rings.emplace_back(codes[Cell(x, y)], Cell(x, y));
    std::stable_sort(rings.begin(), rings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto teleports = std::make_shared<Teleports>();
    teleports->to.assign(static_cast<size_t>(cells_), -1);
    teleports->from.assign(static_cast<size_t>(cells_), -1);
    for (size_t i = 0, first = 0; i < rings.size(); i++) {
        if (rings[i].first != rings[first].first) first = i;
        bool lastOfColour = i + 1 == rings.size() || rings[i + 1].first != rings[i].first;
        int32_t from = rings[i].second, to = rings[lastOfColour ? first : i + 1].second;
        teleports->to[from] = to;
        if (to != from) teleports->from[to] = from;
    }
    last_.teleports = std::move(teleports);
}

void Distances::RowMoves(int32_t y) {
    int32_t width = columns_ + 2;
    std::vector<int32_t> hang(static_cast<size_t>(columns_));
    for (int32_t layer = 0; layer < layers_; layer++) {
        const Traits* row = &last_.traits[Padded(layer, 0, y)];
        auto has = [&](int32_t x, int32_t dy, Traits trait) { return (row[x + dy * width] & trait) != 0; };
        // In the air the player steps sideways only in a jump's hang: along the row above
        // where he stood, as far as the hang lasts. Where he stands again the hang ends;
        // the model lets it go on only where he could jump again, as a way one row up.
        std::fill(hang.begin(), hang.end(), kHangSteps);
        for (int32_t way : {1, -1}) {
            int32_t steps = kHangSteps;
            for (int32_t x = way > 0 ? 0 : columns_ - 1; x >= 0 && x < columns_; x += way) {
                bool origin =
                    has(x, 0, kEnterable) && has(x, 1, kEnterable) && !has(x, 1, kFloorHere) && has(x, 2, kHoldsUp);
                bool standing = (has(x, 1, kStandsOn) || has(x, 0, kLadderHere)) && !has(x, -1, kEnterable);
                steps = !has(x, 0, kEnterable) || standing ? kHangSteps
                        : origin                          ? 0
                                                          : std::min(steps + 1, kHangSteps);
                hang[x] = std::min(hang[x], steps);
            }
        }
        uint8_t* moves = &last_.moves[layer * cells_ + Cell(0, y)];
        for (int32_t x = 0; x < columns_; x++) {
            uint8_t m = 0;
            if (has(x, 0, kEnterable)) {
                bool held = has(x, 1, kHoldsUp) || has(x, 0, kHoldsInside | kSlideHere);
                bool sideways = held || hang[x] < kHangSteps;
                if (sideways && has(x - 1, 0, kEnterable) && !has(x - 1, 0, kRightEndUp)) m |= kLeft;
                if (sideways && has(x + 1, 0, kEnterable) && !has(x + 1, 0, kLeftEndUp)) m |= kRight;
                if (has(x, 1, kEnterable) && !has(x, 1, kFloorHere)) m |= kDown;
                if (has(x, -1, kEnterable) && (has(x, 1, kHoldsUp) || has(x, 0, kHoldsInside))) m |= kUp;
                int32_t cell = Cell(x, y);
                if (has(x, 0, kTeleporterHere) && last_.teleports->to[cell] != cell) m |= kTeleport;
                if (has(x, 0, kDoorSwitchOnHere) && doorBit_) m |= kDoorSwitch;
                if (has(x, 0, kFloorSwitchOnHere) && flipBit_) m |= kFloorSwitch;
            }
            moves[x] = m;
        }
    }
}

uint8_t Distances::KindsInto(int32_t layer, int32_t cell) const {
    const uint8_t* moves = last_.moves.data();
    const uint8_t* inLayer = moves + layer * cells_;
    uint8_t kinds = 0;
    if (cell >= columns_ && (inLayer[cell - columns_] & kDown)) kinds |= kFromAbove;
    if (cell >= 1 && (inLayer[cell - 1] & kRight)) kinds |= kFromLeft;
    if (cell + 1 < cells_ && (inLayer[cell + 1] & kLeft)) kinds |= kFromRight;
    if (cell + columns_ < cells_ && (inLayer[cell + columns_] & kUp)) kinds |= kFromBelow;
    int32_t teleporter = last_.teleports->from[cell];
    if (teleporter >= 0 && (inLayer[teleporter] & kTeleport)) kinds |= kFromTeleporter;
    if (doorBit_ && (moves[(layer ^ doorBit_) * cells_ + cell] & kDoorSwitch)) kinds |= kByDoorSwitch;
    if (flipBit_ && (moves[(layer ^ flipBit_) * cells_ + cell] & kFloorSwitch)) kinds |= kByFloorSwitch;
    return kinds;
}

int32_t Distances::MovesInto(const Ways& ways, int32_t node, MovesFrom& from) const {
    // In the order of the nodes they leave, and of kFromAbove...kByFloorSwitch from one
    // node: the order the searches back meet them in, and so what they keep, is the same
    // however the layout was made.
    uint8_t kinds = ways.movesInto[node];
    if (kinds & kFromAfar) return MovesFromAfarInto(ways, node, from);
    // Most nodes have moves only from those next to them.
    int32_t count = 0;
    from[count] = node - columns_, count += kinds & kFromAbove ? 1 : 0;
    from[count] = node - 1, count += kinds & kFromLeft ? 1 : 0;
    from[count] = node + 1, count += kinds & kFromRight ? 1 : 0;
    from[count] = node + columns_, count += kinds & kFromBelow ? 1 : 0;
    return count;
}

int32_t Distances::MovesFromAfarInto(const Ways& ways, int32_t node, MovesFrom& from) const {
    uint8_t kinds = ways.movesInto[node];
    int32_t count = 0;
    // A switch's move, from the same cell in a layer of the other setting: those of lower
    // layers come first, and those of higher last.
    std::array<int32_t, 2> toggles = {-1, -1};
    if (kinds & kBySwitch) {
        int32_t layer = node / cells_, cell = node - layer * cells_;
        auto toggledFrom = [&](int32_t bit, uint8_t kind) { return kinds & kind ? (layer ^ bit) * cells_ + cell : -1; };
        int32_t a = toggledFrom(doorBit_, kByDoorSwitch), b = toggledFrom(flipBit_, kByFloorSwitch);
        toggles = {std::min(a, b), std::max(a, b)};
        for (int32_t toggle : toggles)
            if (toggle >= 0 && toggle < node) from[count++] = toggle;
    }
    int32_t teleporter = -1;
    if (kinds & kFromTeleporter) {
        int32_t cell = node % cells_;
        teleporter = node - cell + ways.teleports->from[cell];
    }
    const std::pair<int32_t, uint8_t> near[] = {
        {node - columns_, kFromAbove}, {node - 1, kFromLeft}, {node + 1, kFromRight}, {node + columns_, kFromBelow}};
    for (auto [neighbour, kind] : near) {
        // A teleporter's move comes after any other from the same cell.
        if (teleporter >= 0 && teleporter < neighbour) from[count++] = teleporter, teleporter = -1;
        if (kinds & kind) from[count++] = neighbour;
    }
    if (teleporter >= 0) from[count++] = teleporter;
    for (int32_t toggle : toggles)
        if (toggle > node) from[count++] = toggle;
    return count;
}

int32_t Distances::MovesOutOf(const Ways& ways, int32_t node, MovesFrom& to) const {
    // Each node a move can lead into from here, kept where it has that move from here.
    int32_t layer = node / cells_, base = layer * cells_, cell = node - base, count = 0;
    auto leadsInto = [&](int32_t into, uint8_t kind) {
        if (into >= 0 && into < static_cast<int32_t>(ways.movesInto.size()) && (ways.movesInto[into] & kind))
            to[count++] = into;
    };
    leadsInto(node - columns_, kFromBelow);
    leadsInto(node - 1, kFromRight);
    leadsInto(node + 1, kFromLeft);
    leadsInto(node + columns_, kFromAbove);
    int32_t next = ways.teleports->to[cell];
    if (next >= 0 && next != cell) leadsInto(base + next, kFromTeleporter);
    if (doorBit_) leadsInto((layer ^ doorBit_) * cells_ + cell, kByDoorSwitch);
    if (flipBit_) leadsInto((layer ^ flipBit_) * cells_ + cell, kByFloorSwitch);
    return count;
}

Distances::Ways Distances::Build(const std::vector<size_t>& gone, const Ways* last) {
    std::vector<TileCode> codes = GridCodes(gone);
    SetLayer(codes, 0);
    // The rows whose cells' moves are worked out again: every row, unless the layout is
    // made from the last one built.
    std::vector<bool> redone(static_cast<size_t>(rows_), last == nullptr);
    for (int32_t cell = 0; cell < cells_ && last; cell++) {
        TileCode before = last_.codes[cell], now = codes[cell];
        if (before == now) continue;
        // A teleporter come or gone changes its colour's ring across the level.
        if (Teleporter(before) || Teleporter(now)) {
            last = nullptr;
            break;
        }
        // The switches' cells are the same in both, so the cell is one code in every layer.
        int32_t x = cell % columns_, y = cell / columns_;
        for (int32_t layer = 0; layer < layers_; layer++) last_.traits[Padded(layer, x, y)] = TraitsOf(now);
        // A row's moves look one row up and two down. Those the cell changes lead within
        // the same rows: sideways in a row whose hang or hold it is, down into it, up into
        // it or over it from the row below.
        for (int32_t row = std::max(y - 2, 0); row <= std::min(y + 1, rows_ - 1); row++) redone[row] = true;
    }
    if (!last) {
        FindTeleports(codes);
        last_.traits.assign(static_cast<size_t>(layers_ * (rows_ + kPadRows) * (columns_ + 2)), kBeyond);
        for (int32_t layer = 0; layer < layers_; layer++) {
            SetLayer(codes, layer);
            for (int32_t y = 0; y < rows_; y++)
                for (int32_t x = 0; x < columns_; x++) last_.traits[Padded(layer, x, y)] = TraitsOf(codes[Cell(x, y)]);
        }
        SetLayer(codes, 0);
        last_.moves.resize(static_cast<size_t>(layers_ * cells_));
        redone.assign(redone.size(), true);
    }
    last_.codes = std::move(codes);
    for (int32_t y = 0; y < rows_; y++)
        if (redone[y]) RowMoves(y);

    // The moves into each node, for searches back from the targets: a row's leave it or
    // the rows next to it, but for a teleporter's and a switch's, which leave the same row
    // in other layers. The rest are the last layout's.
    Ways ways;
    ways.teleports = last_.teleports;
    ways.movesInto = last ? last->movesInto : std::vector<uint8_t>(static_cast<size_t>(layers_ * cells_));
    ways.moveCount = last ? last->moveCount : 0;
    auto redo = [&](int32_t cell) {
        for (int32_t layer = 0; layer < layers_; layer++) {
            uint8_t& kinds = ways.movesInto[layer * cells_ + cell];
            ways.moveCount -= kMovesOfKinds[kinds];
            kinds = KindsInto(layer, cell);
            ways.moveCount += kMovesOfKinds[kinds];
        }
    };
    auto isRedone = [&](int32_t y) { return y >= 0 && y < rows_ && redone[y]; };
    for (int32_t y = 0; y < rows_; y++) {
        if (!isRedone(y - 1) && !isRedone(y) && !isRedone(y + 1)) continue;
        for (int32_t x = 0; x < columns_; x++) redo(Cell(x, y));
    }
    for (int32_t y = 0; y < rows_; y++)
        for (int32_t x = 0; x < columns_ && redone[y]; x++)
            if (last_.teleports->to[Cell(x, y)] >= 0) redo(last_.teleports->to[Cell(x, y)]);
    return ways;
}

const Distances::RockWay& Distances::RockAt(Ways& ways, int32_t cell) {
    auto found = ways.rocks.find(cell);
    if (found != ways.rocks.end()) return found->second;
    RockWay rock;
    std::vector<TileCode> codes = GridCodes({});
    for (int32_t layer = 0; layer < layers_; layer++) {
        SetLayer(codes, layer);
        int32_t toggles = 0;
        if (doorBit_ && RockReaches(codes, cell, TileDoorSwitchOn)) toggles |= doorBit_;
        if (flipBit_ && RockReaches(codes, cell, TileFloorSwitchOn)) toggles |= flipBit_;
        rock.toggles.push_back(toggles);
        if (toggles != 0) Charge(ways, MapBytes());
    }
    rock.toRock.resize(static_cast<size_t>(layers_));
    return ways.rocks.emplace(cell, std::move(rock)).first->second;
}

std::vector<Distances::Detour> Distances::Detours(Ways& ways) {
    std::vector<Detour> detours;
    for (int32_t i : switchRocks_) {
        int32_t cell = Node(Game.Movers[i].x, Game.Movers[i].y);
        if (cell < 0) continue;
        const RockWay& rock = RockAt(ways, cell);
        for (int32_t layer = 0; layer < layers_; layer++)
            if (rock.toggles[layer] != 0)
                detours.push_back({cell, layer, (layer ^ rock.toggles[layer]) * cells_ + cell});
    }
    return detours;
}

uint16_t Distances::ToRock(Ways& ways, Detour& detour, int32_t player) {
    if (detour.toRock == Detour::kUnknown) {
        // The way to the rock in this layer, for it to toggle from there.
        SearchBack& way = ways.rocks[detour.rockCell].toRock[detour.layer];
        if (way.distance.empty())
            Begin(way, {detour.layer * cells_ + detour.rockCell}, ways.movesInto.size(), kNoWay);
        detour.toRock = SearchOn(way, player, kNoBound, ways);
    }
    return static_cast<uint16_t>(detour.toRock);
}

bool Distances::HasWayToRock(Ways& ways, Detour& detour, int32_t player) {
    if (detour.toRock != Detour::kUnknown) return detour.toRock != kNoWay;
    const uint64_t* fromRock = Reaches(ways, detour.layer * cells_ + detour.rockCell);
    const uint64_t* fromPlayer = Reaches(ways, player);
    // The nodes of a component reach each other, but for the last: those that reach no target.
    const uint64_t* reachingNothing = &ways.reaches[ways.reaches.size() - targetWords_];
    if (fromRock == fromPlayer && fromRock != reachingNothing) return true;
    // Who has a way to the rock has a way to all it reaches.
    for (size_t w = 0; w < targetWords_; w++)
        if (fromRock[w] & ~fromPlayer[w]) return false;
    return ToRock(ways, detour, player) != kNoWay;
}

uint16_t Distances::Way(Ways& ways, SearchBack& map, int32_t player, std::vector<Detour>& detours) {
    // The map is searched only as far as the reading needs: the distance below a bound.
    auto below = [&](int32_t node, uint32_t bound) -> uint32_t {
        return SearchOn(map, node, bound, ways);
    };
    uint32_t way = below(player, kNoBound);
    // A detour is a way on only where its second leg alone beats the way found, and
    // where the switch brings the rock nearer: the way to the rock is at least as much
    // shorter than the way from the player as the way on from the rock is.
    for (Detour& detour : detours) {
        uint32_t on = below(detour.rockNode, way);
        if (on >= way || below(detour.layer * cells_ + detour.rockCell, on + 1) <= on) continue;
        if (ToRock(ways, detour, player) != kNoWay) way = std::min<uint32_t>(way, detour.toRock + on);
    }
    return static_cast<uint16_t>(std::min<uint32_t>(way, kNoWay));
}

// A way through a detour whose two legs add up past kNoWay counts as none in a map of
// distances, but as a way here. It takes ways of more than 32,766 cells, which no level
// comes near: the longest at the start of any shipped level is 1,580.
Distances::Targets Distances::Reached(Ways& ways, int32_t player, std::vector<Detour>& detours,
                                      const Targets& targets) {
    Targets reached(targetWords_);
    const uint64_t* fromPlayer = Reaches(ways, player);
    for (size_t w = 0; w < targetWords_; w++) reached[w] = fromPlayer[w] & targets[w];
    for (Detour& detour : detours) {
        const uint64_t* fromRock = Reaches(ways, detour.rockNode);
        bool more = false;
        for (size_t w = 0; w < targetWords_; w++) more = more || (fromRock[w] & targets[w] & ~reached[w]) != 0;
        if (!more || !HasWayToRock(ways, detour, player)) continue;
        for (size_t w = 0; w < targetWords_; w++) reached[w] |= fromRock[w] & targets[w];
    }
    return reached;
}

const std::vector<bool>& Distances::SafeSpheres(Ways& ways, const std::vector<size_t>& left) {
    uint64_t key = kHashStart;
    for (size_t i : left) HashMix(key, static_cast<int64_t>(i));
    auto found = ways.safe.find(key);
    if (found != ways.safe.end()) return found->second;
    Targets all = SphereBits(left);
    std::vector<bool> safe;
    for (size_t i : left) {
        Targets others = all;
        others[i / kWordBits] &= ~(uint64_t{1} << i % kWordBits);
        Targets reached = FromSphere(ways, i);
        bool leavesAWay = true;
        for (size_t w = 0; w < targetWords_; w++) leavesAWay = leavesAWay && (others[w] & ~reached[w]) == 0;
        safe.push_back(leavesAWay);
    }
    Charge(ways, left.size());
    return ways.safe.emplace(key, std::move(safe)).first->second;
}

Distances::Measured Distances::Measure(Ways& ways, int32_t player, const std::vector<size_t>& left) {
    std::vector<Detour> detours = Detours(ways);
    Measured measured;
    measured.reached.assign(targetWords_, 0);
    Targets& reached = measured.reached;
    if (!left.empty()) {
        for (size_t i : left) ChargeSphere(ways, i);
        reached = Reached(ways, player, detours, SphereBits(left));
        auto isReached = [&](size_t i) { return (reached[i / kWordBits] >> i % kWordBits & 1) != 0; };
        for (size_t i : left)
            if (sphereFromStart_[i] && !isReached(i)) measured.hopeless = true;
        // The nearest sphere that leaves a way to every other, when there is a way to one.
        std::vector<size_t> safe;
        const std::vector<bool>* leavesAWay = left.size() > 1 ? &SafeSpheres(ways, left) : nullptr;
        for (size_t at = 0; at < left.size(); at++)
            if (!leavesAWay || (*leavesAWay)[at]) safe.push_back(left[at]);
        auto nearestOf = [&](const std::vector<size_t>& spheres) {
            bool any = std::any_of(spheres.begin(), spheres.end(), isReached);
            return any ? Way(ways, NearestMap(ways, spheres), player, detours) : kNoWay;
        };
        measured.nearest = nearestOf(safe);
        if (measured.nearest == kNoWay && safe.size() < left.size()) measured.nearest = nearestOf(left);
    } else {
        measured.nearest = Way(ways, ExitMap(ways), player, detours);
        measured.hopeless = exitFromStart_ && measured.nearest == kNoWay;
    }
    return measured;
}

void Distances::Recall(Ways& ways, int32_t player, const std::vector<size_t>& left, Measured& measured) {
    recallKey_.assign(1, ways.met);
    recallKey_.push_back(static_cast<uint64_t>(player));
    size_t spheresAt = recallKey_.size();
    recallKey_.resize(spheresAt + targetWords_, 0);
    for (size_t i : left) recallKey_[spheresAt + i / kWordBits] |= uint64_t{1} << i % kWordBits;
    for (int32_t i : switchRocks_)
        recallKey_.push_back(static_cast<uint64_t>(Node(Game.Movers[i].x, Game.Movers[i].y)));
    bool found = false;
    uint64_t* value = recall_.Slot(recallKey_, found);
    if (found) {
        measured.nearest = static_cast<uint16_t>(value[0]);
        measured.hopeless = (value[0] >> 16) != 0;
        measured.reached.assign(value + 1, value + 1 + targetWords_);
    } else {
        measured = Measure(ways, player, left);
        value[0] = measured.nearest | uint64_t{measured.hopeless} << 16;
        std::copy(measured.reached.begin(), measured.reached.end(), value + 1);
        std::fill_n(value + 1 + targetWords_, kQuestionWords, 0);
    }
    measured.question = value + 1 + targetWords_;
}

Distances::Reading Distances::Read() {
    Ways& ways = Current();
    int32_t player = Node(Game.PlayerX, Game.PlayerY);
    if (player >= 0) player += LayerSoon() * cells_;
    Reading reading;
    std::vector<size_t>& left = left_;
    left.clear();
    for (size_t i = 0; i < sphereCells_.size(); i++)
        if (CellAtIndex(sphereCells_[i]) == TileSphere) left.push_back(i);
    int32_t spheresLeft = static_cast<int32_t>(left.size());
    Measured& measured = measured_;
    measured.nearest = kNoWay;
    measured.hopeless = false;
    measured.reached.assign(targetWords_, 0);
    measured.question = nullptr;
    if (player >= 0) Recall(ways, player, left, measured);
    uint16_t nearest = measured.nearest;
    reading.hopeless = measured.hopeless;
    if (player >= 0 && !reading.hopeless)
        reading.hopeless = StrandedBeyondWornFloor(ways, left, player, measured.reached, measured.question);
    reading.cellsLeft = (nearest == kNoWay ? crossing_ : nearest) + static_cast<uint32_t>(spheresLeft) * crossing_;
    reading.progress = {Game.SpheresTaken, Game.SpheresTotal, nearest == kNoWay ? -1 : nearest};
    return reading;
}

bool Distances::StrandedBeyondWornFloor(Ways& ways, const std::vector<size_t>& left, int32_t player,
                                        const Targets& reached, uint64_t* recalled) {
    // The reading began with the layout as it stands, which found the floor worn.
    const std::vector<size_t>& worn = wornNow_;
    // On crumbling floor the player is still crossing: the question waits until he is off
    // it, when the floor worn is the whole crossing.
    if (worn.empty() || HasTileClass(CellAt(Game.PlayerX, Game.PlayerY + 1), ClassCollapsing)) return false;
    // The same question comes again and again as the search plays on about one place. A
    // reading recalled holds all it hangs on but the floor worn, which it is asked with.
    uint64_t question = recalled[0] == wornHash_ ? recalled[1] : 0;
    if (question == 0) {
        question = kHashStart;
        HashMix(question, static_cast<int64_t>(ways.key));
        HashMix(question, player);
        for (size_t i : worn) HashMix(question, static_cast<int64_t>(i));
        for (size_t i : left) HashMix(question, static_cast<int64_t>(i));
        for (int32_t i : switchRocks_) HashMix(question, Node(Game.Movers[i].x, Game.Movers[i].y));
        question = HashFinish(question);
        recalled[0] = wornHash_, recalled[1] = question;
    }
    if (verdicts_.empty()) verdicts_.resize(size_t{1} << kVerdictBits);
    Verdict& verdict = verdicts_[question >> (64 - kVerdictBits)];
    if (verdict.question != question) {
        // Past its share of layouts of its own, the question goes unasked where it would
        // need one not met: a level of many crumbling floors spends its search elsewhere.
        bool known = layouts_.count(LayoutKey(worn)) != 0;
        bool asked = known || wornLayoutsLeft_ > 0;
        if (!known && asked) wornLayoutsLeft_--;
        verdict = {question, asked && Stranded(ways, worn, left, player, reached)};
    }
    return verdict.stranded;
}

bool Distances::Stranded(Ways& ways, const std::vector<size_t>& worn, const std::vector<size_t>& left,
                         int32_t player, const Targets& reached) {
    // The level as it will be once the worn floor has gone. The spheres beyond it are
    // those the player reaches now but not without it; those on his side he can take
    // first. What the model sees no way to as the level stands is no loss of the floor's.
    Ways& gone = Current(worn);
    std::vector<Detour> goneDetours = Detours(gone);
    for (size_t i : left)
        if (reached[i / kWordBits] >> i % kWordBits & 1) ChargeSphere(gone, i);
    Targets stillReached = Reached(gone, player, goneDetours, reached);
    Targets beyond(targetWords_);
    bool any = false;
    for (size_t w = 0; w < targetWords_; w++) {
        beyond[w] = reached[w] & ~stillReached[w];
        any = any || beyond[w] != 0;
    }
    if (!any) return false;
    if (exitFromStart_) ChargeExit(ways), ChargeExit(gone);
    // Once he has crossed to a sphere beyond, the floor is gone: from there he must still
    // have a way to the other spheres beyond and to the exit.
    for (size_t i : left) {
        if (!(beyond[i / kWordBits] >> i % kWordBits & 1)) continue;
        Targets now = FromSphere(ways, i), then = FromSphere(gone, i);
        Targets lost = beyond;
        lost[i / kWordBits] &= ~(uint64_t{1} << i % kWordBits);
        if (exitFromStart_) lost[exitBit_ / kWordBits] |= uint64_t{1} << exitBit_ % kWordBits;
        for (size_t w = 0; w < targetWords_; w++)
            if (lost[w] & now[w] & ~then[w]) return true;
    }
    return false;
}
