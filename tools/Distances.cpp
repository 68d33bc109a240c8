/*
 * Turns the level into a graph of moves between cells once, in the constructor, and searches it
 * backwards from each sphere and from all exits together, so that a distance later costs one table
 * lookup. CellsLeft and Measure both go through NextTarget, which reads the live player and
 * spheres from Game but the distances from those fixed tables. An object therefore has to be built
 * after the level is loaded, and built again for another level.
 */
#include "Distances.h"

#include <algorithm>
#include <deque>

#include "app/GameState.h"
#include "level/Tiles.h"

namespace {
constexpr int32_t kLastColumn = 149, kLastRow = 166;

TileCode Code(int32_t x, int32_t y) { return Game.LevelCells[CellIndex(x, y)]; }

bool Teleporter(TileCode code) {
    return code == TileTeleporterRed || code == TileTeleporterBlue || code == TileTeleporterGreen ||
           code == TileTeleporterYellow;
}

// Asked of the cell below: something to stand on, climb or swim in lets him go up. HoldsInside
// asks the same of the cell he is in.
bool HoldsUp(TileCode code) {
    return IsFloorTile(AskerPlayer, code) || IsSolidTile(AskerPlayer, code) || IsLadderTile(AskerPlayer, code) ||
           code == TileWater;
}

bool HoldsInside(TileCode code) {
    return IsLadderTile(AskerPlayer, code) || code == TileWater || code == TileLift || code == TileSlideLeft ||
           code == TileSlideRight || code == TileFlipSlide;
}
}  // namespace

// Nodes are packed by the modelled width, grid indices by 150, so the two must not be mixed. With
// 20 columns, cell (3, 2) is node 43 but grid index 303.
int32_t Distances::Node(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return -1;
    return x + y * columns_;
}

// Width and height name the last column and row, hence the + 1: a width of 19 gives 20 columns,
// and a negative one still gives 1.
Distances::Distances()
    : columns_(std::clamp(Game.LevelWidth, 0, kLastColumn) + 1), rows_(std::clamp(Game.LevelHeight, 0, kLastRow) + 1) {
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
                // Cells are numbered down the columns here, unlike nodes. With 10 rows, (2, 3) is
                // 23 and (5, 1) is 51: each leads to the other, the second by wrapping round. The
                // last step returns to the start, so a lone teleporter leads to itself, which
                // shortens no way.
                for (int32_t at = 1; at <= columns_ * rows_ && to < 0; at++) {
                    int32_t next = (x * rows_ + y + at) % (columns_ * rows_);
                    if (Code(next / rows_, next % rows_) == here) to = Node(next / rows_, next % rows_);
                }
                if (to >= 0) moves.emplace_back(from, to);
            }
            if (here == TileSphere) sphereCells_.push_back(CellIndex(x, y));
        }
    int32_t nodes = columns_ * rows_;
    // Groups the moves by destination with a counting sort. Moves into nodes 0, 2 and 2 of three
    // give counts 0, 1, 0, 2 and sums 0, 1, 1, 3, so node 2 owns entries 1 and 2.
    edgeStart_.assign(static_cast<size_t>(nodes) + 1, 0);
    for (const auto& move : moves) edgeStart_[move.second + 1]++;
    for (int32_t node = 0; node < nodes; node++) edgeStart_[node + 1] += edgeStart_[node];
    edgeFrom_.resize(moves.size());
    // A copy serves as the write positions, since edgeStart_ must keep the starts for the
    // searches.
    std::vector<int32_t> filled(edgeStart_.begin(), edgeStart_.end() - 1);
    for (const auto& move : moves) edgeFrom_[filled[move.second]++] = move.first;

    std::vector<int32_t> exits;
    for (int32_t x = 0; x < columns_; x++)
        for (int32_t y = 0; y < rows_; y++)
            if (Code(x, y) == TileExitClosed || Code(x, y) == TileExitOpen) exits.push_back(Node(x, y));
    toExit_ = DistancesTo(exits);
    // One table for each sphere, in the order of sphereCells_, because spheres go one at a time.
    // The exits can share one table, as any of them will do.
    for (int32_t cell : sphereCells_) toSphere_.push_back(DistancesTo({Node(cell % 150, cell / 150)}));

    uint32_t longest = 0;
    auto measure = [&](const std::vector<uint16_t>& map) {
        for (uint16_t d : map)
            if (d != kNoWay) longest = std::max<uint32_t>(longest, d);
    };
    measure(toExit_);
    for (const auto& map : toSphere_) measure(map);
    crossing_ = longest + 1;
}

// Breadth-first from all targets at once, so the first distance a cell gets is its shortest, and
// kNoWay doubles as the mark for unvisited. At most 150 * 167 = 25050 cells keep distances below
// that mark. With no targets, all cells stay at kNoWay.
std::vector<uint16_t> Distances::DistancesTo(const std::vector<int32_t>& targets) const {
    std::vector<uint16_t> distance(static_cast<size_t>(columns_) * rows_, kNoWay);
    std::deque<int32_t> queue;
    for (int32_t target : targets) {
        distance[target] = 0;
        queue.push_back(target);
    }
    while (!queue.empty()) {
        int32_t to = queue.front();
        queue.pop_front();
        for (int32_t e = edgeStart_[to]; e < edgeStart_[to + 1]; e++) {
            int32_t from = edgeFrom_[e];
            if (distance[from] != kNoWay) continue;
            distance[from] = static_cast<uint16_t>(distance[to] + 1);
            queue.push_back(from);
        }
    }
    return distance;
}

uint16_t Distances::NextTarget(int32_t& spheresLeft) const {
    int32_t player = Node(Game.PlayerX, Game.PlayerY);
    spheresLeft = 0;
    uint16_t nearest = kNoWay;
    // Spheres are counted even when the player is outside the model; only the distance is then
    // unknown.
    for (size_t i = 0; i < sphereCells_.size(); i++)
        if (Game.LevelCells[sphereCells_[i]] == TileSphere) {
            spheresLeft++;
            if (player >= 0) nearest = std::min(nearest, toSphere_[i][player]);
        }
    if (spheresLeft == 0 && player >= 0) nearest = toExit_[player];
    return nearest;
}

uint32_t Distances::CellsLeft() const {
    int32_t spheresLeft = 0;
    uint16_t next = NextTarget(spheresLeft);
    // With a longest way of 40, crossing_ is 41: two spheres left and the nearest 7 away give 7 +
    // 82 = 89. Taking one leaves at most 40 + 41 = 81, so progress always lowers the figure. An
    // unknown way counts as 41.
    return (next == kNoWay ? crossing_ : next) + static_cast<uint32_t>(spheresLeft) * crossing_;
}

Progress Distances::Measure() const {
    int32_t spheresLeft = 0;
    uint16_t next = NextTarget(spheresLeft);
    return {Game.SpheresTaken, Game.SpheresTotal, next == kNoWay ? -1 : next};
}
