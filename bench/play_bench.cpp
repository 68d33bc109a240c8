// The cost of a play frame and of drawing the level, beside a plain copy of
// the 176 by 220 display (the unit: the frame's own clear costs one of them).
#include <benchmark/benchmark.h>

#include <new>

#include "core/GameModes.h"
#include "core/GameState.h"
#include "game/PlayScreen.h"
#include "gfx/Picture.h"
#include "level/Renderer.h"
#include "level/Grid.h"
#include "level/Tiles.h"
#include "platform/headless.h"
#include "platform/wingdi.h"
#include "platform/winuser.h"

namespace {
// A level filling the screen with every tile kind, the player standing in its middle.
void SetUpLevel() {
    static bool made = false;
    if (!made) {
        UseHeadlessBackend(HeadlessConfig{});
        AllocatePixels(Game.BlankFrame);
        AllocatePixels(Game.BackBuffer);
        for (int n = kFirstPictureNumber; n <= kLastPictureNumber; n++) {
            HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(n));
            Game.Pictures[n] = PictureFromBitmap(Game.BackBuffer, bitmap);
            DeleteObject(bitmap);
        }
        made = true;
    }
    const char* kinds = "!\"()-/12369ACDEHJKLQSVWX\\_cdeoqswx~<>^";
    int count = 0;
    for (const char* c = kinds; *c; c++) count++;
    for (int x = 0; x < 150; x++)
        for (int y = 0; y < 150; y++) SetCell(x, y, TileFromChar(kinds[(x * 7 + y * 3) % count]));
    Game.LevelWidth = 60;
    Game.LevelHeight = 60;
    Game.PlayerX = 30;
    Game.PlayerY = 30;
    SetCell(30, 31, TileWall);
    Game.CameraX = 19;
    Game.CameraY = 18;
    Game.ViewSettled = 1;
    Game.NameBannerX = 50;
    Game.AnimPhase = 1;
    Game.GameMode = ModePlay;
}

void DisplayCopy(benchmark::State& state) {
    SetUpLevel();
    for (auto _ : state) {
        SurfaceCopy(Game.BackBuffer, Game.BlankFrame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DisplayCopy);

void DrawLevelFrame(benchmark::State& state) {
    SetUpLevel();
    for (auto _ : state) {
        DrawLevel(0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawLevelFrame);

void PlayFrameWhole(benchmark::State& state) {
    SetUpLevel();
    for (auto _ : state) {
        PlayFrame();
        state.PauseTiming();
        if (Game.GameMode != ModePlay || Game.PlayerX != 30 || Game.PlayerY != 30) SetUpLevel();
        state.ResumeTiming();
    }
}
BENCHMARK(PlayFrameWhole);
}  // namespace
