#include "editor/palette.h"

namespace {
constexpr PaletteEntry kPalette[] = {
    {1, 2, 101},   {2, 49, 101},  {8, 9, 88},    {9, 25, 88},   {13, 63, 55},  {15, 60, 94},  {17, 13, 55},
    {18, 56, 40},  {19, 22, 33},  {22, 19, 33},  {25, 79, 88},  {33, 54, 36},  {36, 68, 101}, {37, 69, 101},
    {40, 42, 17},  {42, 43, 17},  {43, 44, 17},  {44, 40, 17},  {49, 81, 101}, {51, 18, 40},  {54, 33, 36},
    {55, 87, 19},  {56, 83, 40},  {60, 101, 94}, {63, 17, 55},  {67, 55, 19},  {68, 37, 101}, {69, 1, 101},
    {79, 8, 88},   {81, 36, 101}, {83, 51, 40},  {87, 67, 19},  {88, 88, 51},  {94, 94, 79},  {101, 105, 94},
    {105, 109, 94}, {109, 15, 94},
};
static_assert(sizeof(kPalette) / sizeof(kPalette[0]) == 37);
}  // namespace

const PaletteEntry* FindPaletteEntry(TileCode code) {
    for (const auto& entry : kPalette)
        if (entry.code == code) return &entry;
    return nullptr;
}

const char* EditorTileName(TileCode code) {
    const TileInfo* tile = FindTile(code);
    if (tile && tile->editorName && FindPaletteEntry(code)) return tile->editorName;
    // Only a loaded level can hand the editor such a tile (the shut ClikWall).
    return "ClikWall (shut)";
}
