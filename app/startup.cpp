// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstring>
#include <iterator>
#include <vector>

#include "app/shell.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "core/strings.h"
#include "editor/editor.h"
#include "game/play_screen.h"
#include "gfx/picture.h"
#include "gfx/surface.h"
#include "level/tiles.h"
#include "platform/api/aygshell.h"
#include "platform/api/crt.h"
#include "platform/api/failure.h"
#include "platform/api/gx.h"
#include "platform/api/winbase.h"
#include "platform/api/wingdi.h"
#include "store/debug_log.h"
#include "store/text_file.h"

namespace {
// A bitmap of the program: a named picture, or picture N for resource N.
struct PictureResource {
    int number;
    Picture* GameState::*named;
};

// The bitmaps no tile draws with (the tiles' own come from the catalogue).
// 129 is loaded twice, for the title and for the pack chooser.
constexpr int kUnusedBar = 138;  // a bar that no screen draws, loaded as every bitmap is
constexpr PictureResource kScreenPictures[] = {
    {129, &GameState::TitleLogo}, {129, &GameState::PackLogo}, {130, &GameState::StartLevelBanner},
    {131, &GameState::FindingLevelsBanner}, {kRingPicture, nullptr}, {kUnusedBar, nullptr},
    {kCursorPicture, nullptr}, {kFontPictureNumber, &GameState::FontPicture},
};

// Every bitmap of the program: the screens' and the tiles'.
std::vector<PictureResource> ProgramPictures() {
    std::vector<PictureResource> pictures(std::begin(kScreenPictures), std::end(kScreenPictures));
    for (int number : TilePictures()) pictures.push_back({number, nullptr});
    return pictures;
}

Picture*& PictureSlot(const PictureResource& resource) {
    return resource.named ? Game.*resource.named : Game.Pictures[resource.number];
}
}  // namespace

void InitGame(HWND window) {
    // A module path cut to fit its buffer, or one the 8-bit path cannot hold
    // whole, would name another folder: then there is no program folder, and
    // every path built on it stays empty instead of becoming a relative one.
    constexpr DWORD kUnits = std::size(Game.ModulePathWide);
    DWORD length = GetModuleFileNameW(nullptr, Game.ModulePathWide, kUnits);
    char path[255] = {};
    BOOL lossy = FALSE;
    if (length == 0 || length >= kUnits ||
        WideCharToMultiByte(CP_ACP, 0, Game.ModulePathWide, -1, path, sizeof(path), nullptr, &lossy) == 0 || lossy)
        path[0] = 0;
    char separator = path[0];
    const char* last = separator ? std::strrchr(path, separator) : nullptr;
    size_t folderLength = last ? static_cast<size_t>(last - path) + 1 : 0;
    std::memcpy(Game.ProgramFolder, path, folderLength);
    Game.ProgramFolder[folderLength] = 0;

    char logPath[256];
    DebugLogPath(logPath);
    Game.DebugLog = ce::fopen(logPath, "wt");
    // Without a log the game goes on, and says so.
    if (!Game.DebugLog) ReportFileProblem(logPath, FailureReason("not written").c_str());
    LogText(logPath, 0);

    CopyPath(Game.LevelIndexPath, Game.ProgramFolder);
    AppendPath(Game.LevelIndexPath, "levs\\");
    AppendPath(Game.LevelIndexPath, "LevelList.txt");
    CopyPath(Game.MyLevelsFolder, Game.ProgramFolder);
    AppendPath(Game.MyLevelsFolder, "levs\\");
    AppendPath(Game.MyLevelsFolder, "MyLevels\\");

    int width = static_cast<int>(Game.ScreenSurface.Width);
    int height = static_cast<int>(Game.ScreenSurface.Height);
    SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
    MoveWindow(window, 0, 0, width, height, FALSE);

    if (GXOpenDisplay(window, GX_FULLSCREEN) == 0 || GXOpenInput() == 0) return;

    AllocatePixels(Game.BlankFrame);

    for (const auto& resource : ProgramPictures()) {
        HBITMAP bitmap = LoadBitmapW(Game.AppInstance, MAKEINTRESOURCEW(resource.number));
        PictureSlot(resource) = PictureFromBitmap(Game.BackBuffer, bitmap);
        DeleteObject(bitmap);
    }
    Game.TransparentColour = ColourFromRGB(Game.BackBuffer, 0x000000);

    AllocatePixels(Game.BackBuffer);

    InitSound();
}

void ShutDown() {
    // Only ShutDown sets the stop flag, so it also marks the first call.
    if (Game.GameThreadStop == 1) return;
    Game.GameThreadStop = 1;
    WaitForSingleObject(Game.GameThreadHandle, INFINITE);
    CloseHandle(Game.GameThreadHandle);
    ReleaseSound();
    GXCloseDisplay();
    GXCloseInput();
    for (const auto& resource : ProgramPictures()) {
        FreePicture(PictureSlot(resource));
        PictureSlot(resource) = nullptr;
    }
    CloseDebugLog();
    // The level index stays open for reading until the run ends, here.
    if (Game.LevelIndexFile) ce::fclose(Game.LevelIndexFile);
    Game.LevelIndexFile = nullptr;
}
