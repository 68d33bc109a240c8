// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level grid, the tile catalogue and level files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "editor/palette.h"
#include "host/report.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/api/crt.h"
#include "store/level_file.h"
#include "tests/support/play.h"
#include "tests/support/support.h"

namespace {
// The grid is row-major, 150 cells to a row: (150, 150) gives 150 * 150 + 150 = 22650. What counts
// is the resulting index, not the column by itself, so (-1, 5) lands on 749, the last cell of row
// 4. An index outside 0 to 24999 falls back to 0: (0, -1) would be -150 and (0, 167) would be
// 25050.
TEST(CellIndex, AddressesAndOutsiders) {
    struct {
        int x, y, want;
    } cases[] = {{0, 0, 0}, {150, 150, 22650}, {100, 167, 0}, {0, -1, 0}, {-1, 5, 749}, {99, 166, 24999}, {0, 167, 0}};
    for (const auto& c : cases) EXPECT_EQ(CellIndex(c.x, c.y), c.want) << c.x << "," << c.y;
}

// The answer depends on who asks as well as on the code. Bats find no floor and no ladder, and
// code 87 blocks them while it lets the player through. An asker number that is neither of the
// two, here 3, gets no solid tile at all.
TEST(TileClasses, ForEachAsker) {
    for (TileCode code = 0; code < 128; code++) {
        bool floor = code == 1 || code == 13 || code == 17 || code == 63 || code == 101 || code == 105 || code == 109;
        bool solid = code == 35 || code == 36 || code == 55;
        EXPECT_EQ(IsFloorTile(AskerPlayer, code), floor) << code;
        EXPECT_FALSE(IsFloorTile(AskerBat, code)) << code;
        EXPECT_EQ(IsSolidTile(AskerPlayer, code), solid) << code;
        EXPECT_EQ(IsSolidTile(AskerBat, code), solid || code == 87) << code;
        EXPECT_EQ(IsLadderTile(AskerPlayer, code), code == 19 || code == 22) << code;
        EXPECT_FALSE(IsLadderTile(AskerBat, code));
        EXPECT_FALSE(IsSolidTile(3, code));
    }
}

// The two lists run in parallel, so a new tile needs its character and its code at the same
// position. Up to '~' a code is the character less 32, as in 'A' (65) for 33; the last three, '<',
// '>' and '^', break that pattern with 101, 105 and 109.
TEST(TileCatalogue, CharactersMapBothWays) {
    const char* chars = "!\"()-/12369ACDEHJKLQSVWX\\_cdeoqswx~<>^";
    const TileCode codes[] = {1,  2,  8,  9,  13, 15, 17, 18, 19, 22, 25, 33, 35, 36, 37, 40, 42, 43, 44,
                              49, 51, 54, 55, 56, 60, 63, 67, 68, 69, 79, 81, 83, 87, 88, 94, 101, 105, 109};
    for (size_t i = 0; i < sizeof(codes) / sizeof(codes[0]); i++) {
        EXPECT_EQ(TileFromChar(chars[i]), codes[i]) << chars[i];
        EXPECT_EQ(CharFromTile(codes[i]), chars[i]) << codes[i];
    }
    // Characters without a tile read as empty. The last one, \x80, is negative where char is
    // signed, so a lookup that used it as a plain table index would go out of bounds.
    for (char c : std::string(" #$%&'*+,.0457=?@BFGIMNOPRTUYZ[]`abfg|\x7f\x80"))
        EXPECT_EQ(TileFromChar(c), TileEmpty) << c;
    // Codes with no character, including those below 0 and above 127, are written as a space,
    // which reads back as an empty cell.
    for (TileCode code : {0, 3, 100, 127, 128, -1, 1000}) EXPECT_EQ(CharFromTile(code), ' ') << code;
    // This tile is in the catalogue, so FindTile returns an entry, but it has no editor name
    // because the palette does not offer it.
    EXPECT_EQ(FindTile(TileClikWallShut)->editorName, nullptr);
    EXPECT_STREQ(FindTile(TileFlipFloor)->editorName, "Flipable Floor \\");
}

TEST(TileCatalogue, ClassesOfEachKind) {
    struct {
        uint32_t tileClass;
        std::vector<TileCode> codes;
    } cases[] = {
        {ClassWater, {TileWater}},
        {ClassSlide, {TileFlipSlide, TileSlideLeft, TileSlideRight}},
        {ClassTeleporter, {TileTeleporterRed, TileTeleporterBlue, TileTeleporterGreen, TileTeleporterYellow}},
        {ClassTravelator, {TileTravelatorLeft, TileTravelatorRight}},
        {ClassLift, {TileLift}},
        {ClassSwitch, {TileDoorSwitchOff, TileFloorSwitchOff, TileDoorSwitchOn, TileFloorSwitchOn}},
        {ClassCollapsing, {TileCollapse2, TileCollapse1}},
        {ClassSeeSaw, {TileSeeSawRightUp, TileSeeSawLeftUp, TileSeeSawFlat}},
        {ClassFlips, {TileFlipFloor, TileFlipSlide}},
        {ClassShuts, {TileClikWall}},
        {ClassMoverStart, {TileRockStart, TileBatStart}},
        {ClassDeadly, {TileSpike, TileSpikeHanging}},
        {ClassExit, {TileExitClosed, TileExitOpen}},
    };
    for (const auto& c : cases)
        for (TileCode code = -1; code <= kTileCodes; code++) {
            bool listed = std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
            EXPECT_EQ(HasTileClass(code, c.tileClass), listed) << c.tileClass << " " << code;
        }
}

// The lists are compared in order, with the start code first and then the codes in the order they
// are found. A tilted see-saw therefore lists the flat one before the opposite tilt, and
// TileCollapse2 passes through TileCollapse1 before it becomes empty.
TEST(TileCatalogue, WhatPlayTurnsEachTileInto) {
    struct {
        TileCode start;
        std::vector<TileCode> reached;
    } cases[] = {
        {TileSphere, {TileSphere, TileEmpty}},
        {TileSeeSawFlat, {TileSeeSawFlat, TileSeeSawLeftUp, TileSeeSawRightUp}},
        {TileSeeSawLeftUp, {TileSeeSawLeftUp, TileSeeSawFlat, TileSeeSawRightUp}},
        {TileSeeSawRightUp, {TileSeeSawRightUp, TileSeeSawFlat, TileSeeSawLeftUp}},
        {TileCollapse2, {TileCollapse2, TileCollapse1, TileEmpty}},
        {TileClikWall, {TileClikWall, TileClikWallShut}},
        {TileDoorClosed, {TileDoorClosed, TileDoorOpen}},
        {TileFloorSwitchOn, {TileFloorSwitchOn, TileFloorSwitchOff}},
        {TileFlipSlide, {TileFlipSlide, TileFlipFloor}},
        {TileExitClosed, {TileExitClosed, TileExitOpen}},
        {TileBatStart, {TileBatStart, TileEmpty}},
        {TileExitOpen, {TileExitOpen}},
        {TileWall, {TileWall}},
        {TileEmpty, {TileEmpty}},
    };
    for (const auto& c : cases) EXPECT_EQ(CodesReachedFrom(c.start), c.reached) << c.start;
}

// Following the second column from a tile goes round its group and back: 8, 9, 25, 79, 8. The
// members of a group share the third column, here 88, so the next group does not depend on which
// member is selected. A group of one, such as 88, names itself as its own next.
TEST(TileCatalogue, ThePaletteOffersThirtySevenTilesInElevenGroups) {
    // code, '#' (the next in its group), '*' (the next group)
    const TileCode palette[][3] = {
        {1, 2, 101},   {2, 49, 101},  {8, 9, 88},    {9, 25, 88},   {13, 63, 55},  {15, 60, 94},  {17, 13, 55},
        {18, 56, 40},  {19, 22, 33},  {22, 19, 33},  {25, 79, 88},  {33, 54, 36},  {36, 68, 101}, {37, 69, 101},
        {40, 42, 17},  {42, 43, 17},  {43, 44, 17},  {44, 40, 17},  {49, 81, 101}, {51, 18, 40},  {54, 33, 36},
        {55, 87, 19},  {56, 83, 40},  {60, 101, 94}, {63, 17, 55},  {67, 55, 19},  {68, 37, 101}, {69, 1, 101},
        {79, 8, 88},   {81, 36, 101}, {83, 51, 40},  {87, 67, 19},  {88, 88, 51},  {94, 94, 79},  {101, 105, 94},
        {105, 109, 94}, {109, 15, 94},
    };
    int offered = 0;
    for (TileCode code = 0; code < kTileCodes; code++) offered += FindPaletteEntry(code) != nullptr;
    // The character test lists 38 codes; 35 is the one with no row here. The count catches an
    // extra palette tile, which the row checks below would not notice.
    EXPECT_EQ(offered, 37);
    for (const auto& entry : palette) {
        const TileInfo* tile = FindPaletteEntry(entry[0]);
        ASSERT_NE(tile, nullptr) << entry[0];
        EXPECT_EQ(tile->nextInGroup, entry[1]) << entry[0];
        EXPECT_EQ(tile->nextGroup, entry[2]) << entry[0];
    }
    EXPECT_EQ(FindPaletteEntry(TileClikWallShut), nullptr);
}

// Start-up loads every picture a tile draws with: a tile whose picture was
// left out would draw nothing.
using TilePictureLoading = PlayTest;
TEST_F(TilePictureLoading, CoversEveryTile) {
    for (const TileInfo* tile = TileCatalogueBegin(); tile != TileCatalogueEnd(); tile++) {
        int frames = 0;
        for (int picture : tile->pictures) {
            // A zero marks an unused picture slot, so it is not counted as a frame.
            if (!picture) continue;
            frames++;
            // This has to be an assertion that stops the test, because the next lines read through
            // the pointer.
            ASSERT_NE(Game.Pictures[picture], nullptr) << tile->code << " " << picture;
            EXPECT_EQ(Game.Pictures[picture]->Width, kTileSize) << picture;
            EXPECT_EQ(Game.Pictures[picture]->Height, kTileSize) << picture;
        }
        // A tile is either still, with one picture, or has the full set of frames; a number in
        // between means a slot was left out.
        EXPECT_TRUE(frames == 1 || frames == kTileFrames) << tile->code;
    }
}

// Gives each test a reset Game and a program folder of its own, so that loading and saving work on
// real files without touching the shipped levels.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGame();
        // The placeholder file makes the MyLevels folder exist for tests that save before they
        // have loaded anything.
        WriteFile(folder / "levs/MyLevels/.keep", "");
        UseProgramFolder(folder);
    }
    // The write limit outlives the test that sets it. Lifting it here keeps a test that stops
    // early from making the writes of later tests fail.
    void TearDown() override { ce::SetWriteLimit(-1); }

    // Goes through the real loader: the text becomes the editor's working file, and
    // EditorLevelNumber makes LoadLevel pick that file. Game keeps that number afterwards.
    void LoadWorkingCopy(const std::string& text) {
        WriteFile(folder / "levs/MyLevels/Editmode.txt", text);
        Game.LevelNumber = EditorLevelNumber;
        LoadLevel();
    }

    std::string Saved() { return ReadFile(folder / "levs/MyLevels/Editmode.txt"); }

    TempFolder folder;
};

// The first six lines of the current layout: format mark, difficulty score, author, name, width
// and height. The rows of cells follow directly.
std::string Header(int width, int height, const std::string& name = "Test") {
    return "RuffFormat\n0\nAuthor\n" + name + "\n" + std::to_string(width) + "\n" + std::to_string(height) + "\n";
}

TEST_F(LevelFiles, EveryCharacterSavesBackAsItWas) {
    // Column 0 is a space, columns 1 to 38 hold the 38 tile characters, and '#' and 'Z' in columns
    // 39 and 40 stand for no tile.
    std::string row = " !\"()-/12369ACDEHJKLQSVWX\\_cdeoqswx~<>^#Z";
    LoadWorkingCopy(Header(static_cast<int>(row.size()), 2) + row + "\n" + row + "\n");
    EXPECT_EQ(Game.GameMode, ModePlay);
    EXPECT_EQ(Game.LevelCells[CellIndex(39, 0)], TileEmpty);  // '#' is no tile
    Game.LevelCells[CellIndex(5, 5)] = 3;                     // a code without a character
    Game.LevelName[0] = 0;  // as the editor menu leaves it
    SaveLevel();
    std::string saved = Saved();
    // The leading line break ties the match to the start of a row. The 39 known characters come
    // back unchanged, followed by one blank column in place of '#', and 'Z' is gone.
    EXPECT_NE(saved.find("\n" + row.substr(0, 39) + " \n"), std::string::npos) << saved;
    EXPECT_EQ(Game.LevelWidth, 40);  // the row's last tile is in column 38
    LoadWorkingCopy(saved);
    for (size_t x = 0; x < 39; x++) EXPECT_EQ(CharFromTile(Game.LevelCells[CellIndex(static_cast<int>(x), 1)]), row[x]);
    // Code 3 was saved as a space, so it does not survive the round trip.
    EXPECT_EQ(Game.LevelCells[CellIndex(5, 5)], TileEmpty);
}

// The current layout puts author, name and size on lines three to six; the older one has just
// name, width and height before the rows. The mark is compared from its second to its tenth
// character, so extra text after it is accepted while "RuffFormaX" is taken for an old level's
// name. The order of the cases matters: the last two expect the author "Cy" left over from the
// third.
TEST_F(LevelFiles, LayoutsAndTheFormatTest) {
    struct {
        std::string text;
        const char* name;
        const char* author;
        int width;
    } cases[] = {
        {"RuffFormat\n5\nAnn\nOne\n3\n1\nW\n", "One\n", "Ann\n", 3},
        {"XuffFormat\n5\nBea\nTwo\n4\n1\nW\n", "Two\n", "Bea\n", 4},  // first character not compared
        {"RuffFormat and more\n5\nCy\nThree\n5\n1\n", "Three\n", "Cy\n", 5},
        {"Old style\n6\n2\nWW\n", "Old style\n", "Cy\n", 6},  // older layout keeps the author
        {"RuffFormaX\n7\n1\n", "RuffFormaX\n", "Cy\n", 7},
    };
    for (const auto& c : cases) {
        LoadWorkingCopy(c.text);
        EXPECT_STREQ(Game.LevelName, c.name);
        EXPECT_STREQ(Game.LevelAuthor, c.author);
        EXPECT_EQ(Game.LevelWidth, c.width);
    }
}

// The carriage return has to go while the line feed stays in the name; otherwise the name would be
// "One\r\n" and the size and cells could be misread.
TEST_F(LevelFiles, CrLfFilesReadLikeLfFiles) {
    LoadWorkingCopy("RuffFormat\r\n5\r\nAnn\r\nOne\r\n3\r\n1\r\nWSW\r\n");
    EXPECT_STREQ(Game.LevelName, "One\n");
    EXPECT_EQ(Game.PlayerX, 1);
    EXPECT_EQ(Game.LevelCells[CellIndex(2, 0)], TileWall);
}

// With no tile to measure, the saved size falls back to 24 by 29. An empty author is written as
// "Author Here", while an empty name is left as an empty line.
TEST_F(LevelFiles, EmptyGridSavesAs24By29) {
    Game.LevelNumber = EditorLevelNumber;
    Game.LevelName[0] = 0;
    Game.DifficultyScore = 42;
    SaveLevel();
    std::string blank(24, ' ');
    std::string want = "RuffFormat\n42\nAuthor Here\n\n24\n29\n";
    for (int y = 0; y < 29; y++) want += blank + "\n";
    EXPECT_EQ(Saved(), want);
    EXPECT_EQ(Game.LevelWidth, 24);
    EXPECT_EQ(Game.LevelHeight, 29);
}

TEST_F(LevelFiles, OnlyColumnsAndRowsOneTo144CountForTheSize) {
    for (auto [x, y] : {std::pair{145, 10}, {10, 145}, {0, 10}, {10, 0}}) {
        // Clearing the grid leaves one wall per case, so a wrong size points to that position.
        for (auto& cell : Game.LevelCells) cell = 0;
        Game.LevelCells[CellIndex(x, y)] = TileWall;
        Game.LevelNumber = EditorLevelNumber;
        SaveLevel();
        EXPECT_EQ(Game.LevelWidth, 24) << x << "," << y;
        EXPECT_EQ(Game.LevelHeight, 29) << x << "," << y;
    }
    // The size reaches two past the last tile's index: column 30 gives 32 and row 40 gives 42. The
    // wall left at (10, 0) by the last case still does not count. Saving also counts the spheres
    // anew.
    Game.LevelCells[CellIndex(30, 40)] = TileSphere;
    SaveLevel();
    EXPECT_EQ(Game.LevelWidth, 32);
    EXPECT_EQ(Game.LevelHeight, 42);
    EXPECT_EQ(Game.SpheresTotal, 1);
}

// Movers are numbered from 1, so the single bat is in slot 1 and slot 0 is not used for it. The
// player's position is preset to show that the file's start point replaces it.
TEST_F(LevelFiles, StartPointsSpheresAndMovers) {
    Game.PlayerX = 7;
    Game.PlayerY = 8;
    LoadWorkingCopy(Header(5, 3) + "S.S..\n..2.2\n..S.s\n");
    EXPECT_EQ(Game.PlayerX, 2);  // the last start point in reading order
    EXPECT_EQ(Game.PlayerY, 2);
    EXPECT_EQ(Game.SpheresTotal, 2);
    EXPECT_EQ(Game.MoverCount, 1);
    Mover bat = Game.Movers[1];
    EXPECT_EQ(bat.x, 4);
    EXPECT_EQ(bat.y, 2);
    EXPECT_EQ(bat.dx, 1);
    EXPECT_EQ(bat.dy, 1);
    EXPECT_EQ(bat.kind, MoverBat);
    LoadWorkingCopy(Header(3, 1) + "W W\n");
    EXPECT_EQ(Game.PlayerX, 2);  // no start point: where he was
    EXPECT_EQ(Game.PlayerY, 2);
}

// 60 rocks in the first row and 41 movers in the second make 101. The count stops at 100 and the
// last mover overwrites slot 100, so the bat from column 40 of row 1 replaces the hundredth rock.
TEST_F(LevelFiles, The101stMoverTakesSlot100) {
    std::string rows;
    for (int y = 0; y < 2; y++) rows += std::string(y ? 41 : 60, 'o') + "\n";
    // The final character is the line break, so the last mover is the one before it.
    rows[rows.size() - 2] = 's';  // the 101st is a bat
    LoadWorkingCopy(Header(60, 2) + rows);
    EXPECT_EQ(Game.MoverCount, 100);
    EXPECT_EQ(Game.Movers[99].kind, MoverRock);
    EXPECT_EQ(Game.Movers[100].kind, MoverBat);
    EXPECT_EQ(Game.Movers[100].x, 40);
    EXPECT_EQ(Game.Movers[100].y, 1);
}

// Missing size lines read as 0 and play starts all the same. Rows or columns that the header
// promises but the file lacks must end up empty, without anything left from an earlier level.
TEST_F(LevelFiles, ShortFilesAndShortRows) {
    LoadWorkingCopy("RuffFormat\n1\n");
    EXPECT_EQ(Game.LevelWidth, 0);
    EXPECT_EQ(Game.LevelHeight, 0);
    EXPECT_EQ(Game.GameMode, ModePlay);
    LoadWorkingCopy(Header(6, 3) + "W\n");
    EXPECT_EQ(Game.LevelCells[CellIndex(0, 0)], TileWall);
    EXPECT_EQ(Game.LevelCells[CellIndex(1, 0)], TileEmpty);
    EXPECT_EQ(Game.LevelCells[CellIndex(0, 1)], TileEmpty);
}

TEST_F(LevelFiles, CellsBeyondTheGridAreNotStored) {
    // 180 wide: columns 150 on do not wrap into the next row, and start nothing.
    std::string row0 = std::string(150, ' ') + "SoW2";
    std::string row1 = "W";
    LoadWorkingCopy(Header(180, 2) + row0 + "\n" + row1 + "\n");
    EXPECT_EQ(Game.LevelCells[CellIndex(0, 1)], TileWall);
    // If columns wrapped, the 'o' in column 151 of row 0 would have index 151, which is this cell.
    EXPECT_EQ(Game.LevelCells[CellIndex(1, 1)], TileEmpty);
    EXPECT_EQ(Game.MoverCount, 0);
    EXPECT_EQ(Game.SpheresTotal, 0);
    // Rows past the grid's end.
    std::string tall = Header(3, 200);
    // Row 180 would begin at index 180 * 150 = 27000, beyond the last cell at 24999, so its start
    // point, sphere and rock must be ignored.
    for (int y = 0; y < 200; y++) tall += y == 180 ? "S2o\n" : "   \n";
    LoadWorkingCopy(tall);
    EXPECT_EQ(Game.MoverCount, 0);
    EXPECT_EQ(Game.SpheresTotal, 0);
}

TEST_F(LevelFiles, AMissingFileChangesNothingButQuit) {
    LoadWorkingCopy(Header(3, 1) + "S2W\n");
    // The first load left ModePlay behind; setting another mode shows that the failed load does
    // not change it.
    Game.GameMode = ModeLoadLevel;
    std::remove((folder / "levs/MyLevels/Editmode.txt").c_str());
    LoadLevel();
    EXPECT_EQ(Game.QuitRequested, 1);
    EXPECT_EQ(Game.GameMode, ModeLoadLevel);
    EXPECT_EQ(Game.LevelCells[CellIndex(2, 0)], TileWall);
    EXPECT_EQ(Game.SpheresTotal, 1);
}

// The flag works once: the load takes the game to the editor instead of into play and clears it,
// so the next load is an ordinary one.
TEST_F(LevelFiles, EditorActiveLeadsBackToTheEditor) {
    Game.EditorActive = 1;
    LoadWorkingCopy(Header(3, 1) + "S2W\n");
    EXPECT_EQ(Game.GameMode, ModeEditor);
    EXPECT_EQ(Game.EditorActive, 0);
    EXPECT_EQ(Game.CameraX, -27);
    EXPECT_EQ(Game.NameBannerX, 50);
}

TEST_F(LevelFiles, AFailedWriteKeepsTheOldFile) {
    LoadWorkingCopy(Header(3, 1) + "S2W\n");
    std::string before = Saved();
    // The format line is exactly 11 bytes long, so the save fails partway through the file and not
    // when it is opened.
    ce::SetWriteLimit(11);  // "RuffFormat\n", then the disk is full
    Game.LevelNumber = EditorLevelNumber;
    SaveLevel();
    ce::SetWriteLimit(-1);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Game.QuitRequested, 0);  // the game goes on
    // A save goes to a temporary file beside the target, and a failed one must remove it again.
    EXPECT_FALSE(std::filesystem::exists(folder / "levs/MyLevels/Editmode.txt.tmp"));
}

TEST_F(LevelFiles, TheStateShowsCellsAndMovers) {
    LoadWorkingCopy(Header(4, 2) + "WSo~\n s2 \n");
    Game.LevelCells[CellIndex(3, 1)] = 5;  // a code without a character
    std::string state = StateJson();
    EXPECT_EQ(JsonRaw(state, "Cells"), "[\"WSo~\",\" s2?\"]");
    EXPECT_EQ(JsonRaw(state, "Movers"), "[[2,0,0,0,0,2],[1,1,1,1,0,1]]");
    EXPECT_EQ(JsonRaw(state, "LevelName"), "\"Test\\u000a\"");
}

// The name has no line feed here, unlike one read from a file, and it supplies both the file name
// and the fourth line. The 32 characters compared end right after that line, so the size is not
// checked.
TEST_F(LevelFiles, AFullSaveIsNamedAfterTheLevel) {
    std::snprintf(Game.LevelName, sizeof(Game.LevelName), "Cave");
    Game.LevelNumber = 1;
    Game.DifficultyScore = 815;
    SaveLevel();
    std::string saved = ReadFile(folder / "levs/MyLevels/Cave.lev");
    EXPECT_EQ(saved.substr(0, 32), "RuffFormat\n815\nAuthor Here\nCave\n");
}
}  // namespace
