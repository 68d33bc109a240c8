#include "tools/distances.h"

#include <algorithm>
#include <deque>

#include "core/game_state.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "tools/hash_mix.h"

namespace {
constexpr int32_t kLastColumn = 149, kLastRow = 166;
// The models of the layouts met are let go together when they hold more than this.
constexpr size_t kMostLayoutBytes = size_t{96} << 20;

TileCode Code(int32_t x, int32_t y) { return CellAt(x, y); }

bool Teleporter(TileCode code) {
    return code == TileTeleporterRed || code == TileTeleporterBlue || code == TileTeleporterGreen ||
           code == TileTeleporterYellow;
}

bool HoldsUp(TileCode code) {
    return IsFloorTile(AskerPlayer, code) || IsSolidTile(AskerPlayer, code) || IsLadderTile(AskerPlayer, code) ||
           code == TileWater;
}

bool HoldsInside(TileCode code) {
    return IsLadderTile(AskerPlayer, code) || code == TileWater || code == TileLift || code == TileSlideLeft ||
           code == TileSlideRight || code == TileFlipSlide;
}

// Cells whose change the model sees: ClikWalls shut, floors collapse, see-saws tip,
// flipable tiles flip. Spheres, switches, doors and exits read alike to it.
bool ChangesTheWay(TileCode code) {
    switch (code) {
        case TileClikWall: case TileCollapse2: case TileCollapse1: case TileSeeSawFlat: case TileSeeSawLeftUp:
        case TileSeeSawRightUp: case TileFlipFloor: case TileFlipSlide:
            return true;
        default:
            return false;
    }
}

// The distances from every node to the nearest of the targets, over moves listed by where they lead.
std::vector<uint16_t> DistancesTo(const std::vector<int32_t>& targets, const std::vector<int32_t>& edgeStart,
                                  const std::vector<int32_t>& edgeFrom, uint16_t noWay) {
    std::vector<uint16_t> distance(edgeStart.size() - 1, noWay);
    std::deque<int32_t> queue;
    for (int32_t target : targets) {
        distance[target] = 0;
        queue.push_back(target);
    }
    while (!queue.empty()) {
        int32_t to = queue.front();
        queue.pop_front();
        for (int32_t e = edgeStart[to]; e < edgeStart[to + 1]; e++) {
            int32_t from = edgeFrom[e];
            if (distance[from] != noWay) continue;
            distance[from] = static_cast<uint16_t>(distance[to] + 1);
            queue.push_back(from);
        }
    }
    return distance;
}
}  // namespace

int32_t Distances::Node(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return -1;
    return x + y * columns_;
}

Distances::Distances()
    : columns_(std::clamp(Game.LevelWidth, 0, kLastColumn) + 1), rows_(std::clamp(Game.LevelHeight, 0, kLastRow) + 1) {
    for (int32_t x = 0; x < columns_; x++)
        for (int32_t y = 0; y < rows_; y++) {
            if (Code(x, y) == TileSphere) sphereCells_.push_back(CellIndex(x, y));
            if (ChangesTheWay(Code(x, y))) changingCells_.push_back(CellIndex(x, y));
        }
    const Ways& start = Current();
    int32_t player = Node(Game.PlayerX, Game.PlayerY);
    for (const auto& map : start.toSphere) sphereFromStart_.push_back(player >= 0 && map[player] != kNoWay);
    exitFromStart_ = player >= 0 && start.toExit[player] != kNoWay;

    uint32_t longest = 0;
    auto measure = [&](const std::vector<uint16_t>& map) {
        for (uint16_t d : map)
            if (d != kNoWay) longest = std::max<uint32_t>(longest, d);
    };
    measure(start.toExit);
    for (const auto& map : start.toSphere) measure(map);
    crossing_ = longest + 1;
}

const Distances::Ways& Distances::Current() {
    uint64_t layout = kHashStart;
    for (int32_t cell : changingCells_) HashMix(layout, CellAtIndex(cell));
    auto found = layouts_.find(layout);
    if (found != layouts_.end()) return found->second;
    Ways ways = Build();
    size_t bytes = (ways.toSphere.size() + 1) * ways.toExit.size() * sizeof(uint16_t);
    if (bytes_ + bytes > kMostLayoutBytes) {
        layouts_.clear();
        bytes_ = 0;
    }
    bytes_ += bytes;
    return layouts_.emplace(layout, std::move(ways)).first->second;
}

Distances::Ways Distances::Build() const {
    auto enterable = [&](int32_t x, int32_t y) {
        TileCode code = Code(x, y);
        return Node(x, y) >= 0 && code != TileWall && code != TileClikWallShut && code != TileSpike &&
               code != TileSpikeHanging;
    };
    // Every move of the model, as (from, to).
    std::vector<std::pair<int32_t, int32_t>> moves;
    for (int32_t x = 0; x < columns_; x++)
        for (int32_t y = 0; y < rows_; y++) {
            if (!enterable(x, y)) continue;
            int32_t from = Node(x, y);
            TileCode here = Code(x, y);
            if (enterable(x - 1, y)) moves.emplace_back(from, Node(x - 1, y));
            if (enterable(x + 1, y)) moves.emplace_back(from, Node(x + 1, y));
            if (enterable(x, y + 1) && !IsFloorTile(AskerPlayer, Code(x, y + 1))) moves.emplace_back(from, Node(x, y + 1));
            if (enterable(x, y - 1) && (HoldsUp(Code(x, y + 1)) || HoldsInside(here)))
                moves.emplace_back(from, Node(x, y - 1));
            if (Teleporter(here)) {
                // On to the next cell of the colour in column order, round to the first.
                int32_t to = -1;
                for (int32_t at = 1; at <= columns_ * rows_ && to < 0; at++) {
                    int32_t next = (x * rows_ + y + at) % (columns_ * rows_);
                    if (Code(next / rows_, next % rows_) == here) to = Node(next / rows_, next % rows_);
                }
                if (to >= 0) moves.emplace_back(from, to);
            }
        }
    int32_t nodes = columns_ * rows_;
    std::vector<int32_t> edgeStart(static_cast<size_t>(nodes) + 1, 0);
    for (const auto& move : moves) edgeStart[move.second + 1]++;
    for (int32_t node = 0; node < nodes; node++) edgeStart[node + 1] += edgeStart[node];
    std::vector<int32_t> edgeFrom(moves.size());
    std::vector<int32_t> filled(edgeStart.begin(), edgeStart.end() - 1);
    for (const auto& move : moves) edgeFrom[filled[move.second]++] = move.first;

    std::vector<int32_t> exits;
    for (int32_t x = 0; x < columns_; x++)
        for (int32_t y = 0; y < rows_; y++)
            if (Code(x, y) == TileExitClosed || Code(x, y) == TileExitOpen) exits.push_back(Node(x, y));
    Ways ways;
    ways.toExit = DistancesTo(exits, edgeStart, edgeFrom, kNoWay);
    for (int32_t cell : sphereCells_)
        ways.toSphere.push_back(DistancesTo({Node(cell % kGridWidth, cell / kGridWidth)}, edgeStart, edgeFrom, kNoWay));
    return ways;
}

uint16_t Distances::NextTarget(int32_t& spheresLeft) {
    const Ways& ways = Current();
    int32_t player = Node(Game.PlayerX, Game.PlayerY);
    spheresLeft = 0;
    uint16_t nearest = kNoWay;
    for (size_t i = 0; i < sphereCells_.size(); i++)
        if (CellAtIndex(sphereCells_[i]) == TileSphere) {
            spheresLeft++;
            if (player >= 0) nearest = std::min(nearest, ways.toSphere[i][player]);
        }
    if (spheresLeft == 0 && player >= 0) nearest = ways.toExit[player];
    return nearest;
}

bool Distances::Hopeless() {
    const Ways& ways = Current();
    int32_t player = Node(Game.PlayerX, Game.PlayerY);
    if (player < 0) return false;
    bool sphereLeft = false;
    for (size_t i = 0; i < sphereCells_.size(); i++)
        if (CellAtIndex(sphereCells_[i]) == TileSphere) {
            sphereLeft = true;
            if (sphereFromStart_[i] && ways.toSphere[i][player] == kNoWay) return true;
        }
    return !sphereLeft && exitFromStart_ && ways.toExit[player] == kNoWay;
}

uint32_t Distances::CellsLeft() {
    int32_t spheresLeft = 0;
    uint16_t next = NextTarget(spheresLeft);
    return (next == kNoWay ? crossing_ : next) + static_cast<uint32_t>(spheresLeft) * crossing_;
}

Progress Distances::Measure() {
    int32_t spheresLeft = 0;
    uint16_t next = NextTarget(spheresLeft);
    return {Game.SpheresTaken, Game.SpheresTotal, next == kNoWay ? -1 : next};
}
