/*
 * Prepares the program at start and takes it down at the end. InitGame finds the program's folder,
 * derives the log and level paths from it, then sizes the window and opens the display and input.
 * ShutDown ends the game thread before it closes anything that thread may be using.
 */
#include <cstring>

#include "GameState.h"
#include "Shell.h"
#include "Strings.h"
#include "platform/aygshell.h"
#include "platform/crt.h"
#include "platform/gx.h"
#include "platform/winbase.h"

void InitGame(HWND window) {
    GetModuleFileNameW(nullptr, Game.ModulePathWide, 255);
    char path[255] = {};
    WideCharToMultiByte(CP_ACP, 0, Game.ModulePathWide, -1, path, sizeof(path), nullptr, nullptr);
    // The path's own first character serves as the separator, which needs a path that starts with
    // one: "\Games\a.exe" has its last separator at index 6, so 7 characters, "\Games\", are kept.
    char separator = path[0];
    const char* last = std::strrchr(path, separator);
    size_t folderLength = last ? static_cast<size_t>(last - path) + 1 : 0;
    std::memcpy(Game.ProgramFolder, path, folderLength);
    Game.ProgramFolder[folderLength] = 0;

    char logPath[256] = {};
    AppendText(logPath, Game.ProgramFolder);
    AppendText(logPath, "debuglog.txt");
    Game.DebugLog = ce::fopen(logPath, "wt");
    if (Game.DebugLog) std::fputs(logPath, Game.DebugLog);

    AppendText(Game.LevelIndexPath, Game.ProgramFolder);
    AppendText(Game.LevelIndexPath, "levs\\");
    AppendText(Game.LevelIndexPath, "LevelList.txt");
    AppendText(Game.MyLevelsFolder, Game.ProgramFolder);
    AppendText(Game.MyLevelsFolder, "levs\\");
    AppendText(Game.MyLevelsFolder, "MyLevels\\");

    int width = static_cast<int>(Game.ScreenSurface.Width);
    int height = static_cast<int>(Game.ScreenSurface.Height);
    SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
    MoveWindow(window, 0, 0, width, height, FALSE);

    if (GXOpenDisplay(window, GX_FULLSCREEN) == 0 || GXOpenInput() == 0) return;

    AllocatePixels(Game.BlankFrame);
    AllocatePixels(Game.BackBuffer);
}

void ShutDown() {
    // Only ShutDown sets the stop flag, so it also marks the first call.
    if (Game.GameThreadStop == 1) return;
    // The flag must be set before the wait, because ModeLoop leaves only when it reads 1 and the
    // wait has no time limit.
    Game.GameThreadStop = 1;
    WaitForSingleObject(Game.GameThreadHandle, INFINITE);
    CloseHandle(Game.GameThreadHandle);
    GXCloseDisplay();
    GXCloseInput();
    if (Game.DebugLog) std::fclose(Game.DebugLog);
    Game.DebugLog = nullptr;
}
