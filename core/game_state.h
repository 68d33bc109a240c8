// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one record of every game-wide variable.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/geometry.h"
#include "core/records.h"
#include "platform/api/fmod.h"
#include "platform/api/wintypes.h"

// Every 32-bit number of the record, with its value at process start.
#define GAMESTATE_NUMBERS(X)                                                                                    \
    X(GameMode, 0) X(GameThreadStop, 0) X(QuitRequested, 0) X(Lives, 2) X(KeyLatch, 0) X(MenuCursor, 1)         \
    X(TitlePage, 1) X(EditorActive, 0) X(CreditsScroll, 0) X(CreditsFrameDivider, 0) X(MusicKeyLatch, 0)        \
    X(MusicOn, 1) X(Difficulty, 2) X(MusicPlaying, 0) X(LevelNumber, 1) X(levpaktot, 0) X(Levtop, 1)            \
    X(CurrentPack, 1) X(PackCount, 0) X(ShownPack, 0) X(ShownLevel, 0) X(HeaderScore, 0) X(DifficultyScore, 0)  \
    X(LevelWidth, 0) X(LevelHeight, 0) X(PlayerX, 0) X(PlayerY, 0) X(SpheresTotal, 0) X(SpheresTaken, 0)        \
    X(ExitOpened, 0) X(MoverCount, 0) X(CameraX, kEditorCameraStartX) X(CameraY, 0) X(CameraFineX, 0)           \
    X(CameraFineY, 0) X(AnimPhase, 0) X(ViewSettled, 0) X(ViewTargetX, 0) X(ViewTargetY, 0) X(NameBannerX, 0)   \
    X(StepClock, 0) X(FacingX, 0) X(WaterCounter, 0) X(PrevCellX, 0) X(PrevCellY, 0) X(JumpStart, 0)            \
    X(MoveRepeatFrames, 7) X(EditorTile, 17) X(EditorNextTile, 0) X(EditorNextGroupTile, 0) X(BlockMarkX, 0)    \
    X(BlockMarkY, 0) X(CursorBlink, 0) X(FormFieldCount, 0) X(FormY, 0) X(MultiTapDeadline, 0)                  \
    X(TransparentColour, 0)

constexpr int32_t EditorLevelNumber = 54321;
constexpr int kMaxMovers = 100;
constexpr int kSortSlots = 999;

// Bitmap resources 108 to 175 are the game's pictures; 168 is the font strip.
constexpr int kFirstPictureNumber = 108;
// Inclusive, so loops over the pictures run with <= and make 68 rounds.
constexpr int kLastPictureNumber = 175;
constexpr int kFontPictureNumber = 168;

// Six plain 32-bit numbers with no pointers, so the solver benchmark can save and restore movers
// by simple copying.
struct Mover {
    int32_t x, y, dx, dy, last, kind;
};

// The record cannot be copied as a whole, because Surface deletes its copy operations. Code that
// saves a state copies the parts it needs, as Save and Load in the solver benchmark do.
struct GameState {
// Each list entry becomes one field: X(Lives, 2) turns into int32_t Lives = 2. A number added to
// the list is therefore also picked up, in the same order, wherever else the list is expanded.
#define GAMESTATE_DECLARE(name, initial) int32_t name = initial;
    GAMESTATE_NUMBERS(GAMESTATE_DECLARE)
#undef GAMESTATE_DECLARE

    // Texts (8-bit, NUL-terminated).
    char PackName[200] = {};
    char PackFolder[255] = {};
    char LevelPath[256] = {};
    char LevelName[200] = {};
    char LevelAuthor[200] = {};
    char LineBuffer[200] = {};
    char MultiTapPending[4] = " ";
    char SoundPath[256] = {};
    char ProgramFolder[256] = {};
    char LevelIndexPath[256] = {};
    char MyLevelsFolder[256] = {};
    WCHAR ModulePathWide[255] = {};

    // Tables.
    int32_t LevelCells[kGridCells] = {};
    // The extra element makes slot 100 a valid index. Slot 0 is left out, so the live movers run
    // from Movers + 1 for MoverCount entries.
    Mover Movers[kMaxMovers + 1] = {};  // slots 1 to 100
    int32_t LevelRatings[100] = {};
    // One element larger than kSortSlots so that entry 999 exists.
    int32_t SortKeys[kSortSlots + 1] = {};   // entries 1 to 999
    int32_t SortOrder[kSortSlots + 1] = {};  // entries 1 to 999

    // Streams.
    FILE* DebugLog = nullptr;
    FILE* LevelFile = nullptr;
    FILE* LevelIndexFile = nullptr;

    // Handles.
    HINSTANCE AppInstance = nullptr;
    HANDLE GameThreadHandle = nullptr;

    // Surfaces, in the order they are made.
    Surface BlankFrame;
    // The surfaces are built along with the global record, so their constructors ask for the
    // display properties during static initialisation, before any display is opened. Each surface
    // frees its own Buffer when the record is destroyed.
    Surface BackBuffer;
    Surface ScreenSurface;

    // Pictures: the named ones, and picture N for bitmap resource N.
    Picture* FontPicture = nullptr;
    // Unlike the surfaces, pictures are held by raw pointers that the record does not release;
    // whoever replaces one must free the old one first.
    Picture* TitleLogo = nullptr;
    Picture* PackLogo = nullptr;
    Picture* FindingLevelsBanner = nullptr;
    Picture* StartLevelBanner = nullptr;
    // Indexed directly by resource number, which is why there are 176 slots although the numbers
    // start at 108.
    Picture* Pictures[kLastPictureNumber + 1] = {};

    // Sounds.
    FSOUND_SAMPLE* JumpSound = nullptr;
    FSOUND_SAMPLE* PickupSound = nullptr;
    FSOUND_SAMPLE* LevelCompleteSound = nullptr;
    FSOUND_SAMPLE* DeathSound = nullptr;
    FSOUND_SAMPLE* ClickSound = nullptr;
    FSOUND_SAMPLE* BeamSound = nullptr;
    FMUSIC_MODULE* TitleSong = nullptr;
    FMUSIC_MODULE* GameSong = nullptr;
};

extern GameState Game;
