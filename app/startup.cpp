#include <cstring>
#include <iterator>

#include "app/shell.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "core/strings.h"
#include "gfx/picture.h"
#include "gfx/surface.h"
#include "platform/api/aygshell.h"
#include "platform/api/crt.h"
#include "platform/api/failure.h"
#include "platform/api/gx.h"
#include "platform/api/winbase.h"
#include "platform/api/wingdi.h"
#include "store/debug_log.h"
#include "store/text_file.h"

namespace {
// Every bitmap of the program: a named picture, or picture N for resource N.
// 129 is loaded twice, for the title and for the pack chooser.
struct PictureResource {
    int number;
    Picture* GameState::*named;
};

constexpr PictureResource kPictureResources[] = {
    {108, nullptr}, {109, nullptr}, {110, nullptr}, {111, nullptr}, {112, nullptr}, {113, nullptr}, {114, nullptr},
    {115, nullptr}, {118, nullptr}, {119, nullptr}, {129, &GameState::TitleLogo}, {129, &GameState::PackLogo},
    {130, &GameState::StartLevelBanner}, {131, &GameState::FindingLevelsBanner}, {132, nullptr}, {133, nullptr},
    {134, nullptr}, {135, nullptr}, {136, nullptr}, {137, nullptr}, {138, nullptr}, {139, nullptr}, {140, nullptr},
    {142, nullptr}, {143, nullptr}, {144, nullptr}, {145, nullptr}, {146, nullptr}, {147, nullptr}, {148, nullptr},
    {149, nullptr}, {150, nullptr}, {151, nullptr}, {152, nullptr}, {153, nullptr}, {154, nullptr}, {155, nullptr},
    {156, nullptr}, {157, nullptr}, {158, nullptr}, {159, nullptr}, {160, nullptr}, {161, nullptr}, {162, nullptr},
    {163, nullptr}, {164, nullptr}, {165, nullptr}, {166, nullptr}, {168, &GameState::FontPicture}, {169, nullptr},
    {170, nullptr}, {171, nullptr}, {172, nullptr}, {173, nullptr}, {174, nullptr}, {175, nullptr},
};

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

    for (const auto& resource : kPictureResources) {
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
    for (const auto& resource : kPictureResources) {
        FreePicture(PictureSlot(resource));
        PictureSlot(resource) = nullptr;
    }
    CloseDebugLog();
    // The level index stays open for reading until the run ends, here.
    if (Game.LevelIndexFile) ce::fclose(Game.LevelIndexFile);
    Game.LevelIndexFile = nullptr;
}
