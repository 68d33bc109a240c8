#include "ModeLoop.h"

#include "audio/Sound.h"
#include "core/GameState.h"
#include "core/Keys.h"
#include "editor/Editor.h"
#include "editor/EditorMenu.h"
#include "editor/RatingForm.h"
#include "frontend/Credits.h"
#include "frontend/Options.h"
#include "frontend/PauseMenu.h"
#include "frontend/Title.h"
#include "game/PlayScreen.h"
#include "platform/winbase.h"
#include "platform/winuser.h"
#include "store/LevelFile.h"
#include "store/LevelIndex.h"

namespace {
void LevelRule() {
    if (Game.LevelNumber >= Game.levpaktot) {
        Game.GameMode = 1;
    } else {
        Game.LevelNumber = Game.LevelNumber + 1;
        Game.GameMode = 4;
    }
    PlaySample(Game.LevelCompleteSound);
    Game.KeyLatch = 1;
}

void LifeRule() {
    if (Game.Lives > 0) {
        Game.Lives = Game.Lives - 1;
        Game.GameMode = 4;
    } else {
        Game.GameMode = 1;
        Game.Lives = 2;
    }
    PlaySample(Game.DeathSound);
    Game.KeyLatch = 1;
}

void StopSong(FMUSIC_MODULE* song) {
    StopMusic(song);
    Game.MusicPlaying = 0;
}
}  // namespace

DWORD ModeLoop(void*) {
    if (Game.GameThreadStop == 1) return 0;
    do {
        ModeLoopPass();
    } while (Game.GameThreadStop != 1);
    return 0;
}

void ModeLoopPass() {
    if (Game.GameMode != 1) Game.TitlePage = 1;

    if ((Game.GameMode == 4 || Game.GameMode == 9) && Game.MusicPlaying == 1) StopSong(Game.TitleSong);
    if ((Game.GameMode == 1 || Game.GameMode == 6 || Game.GameMode == 7) && Game.MusicPlaying == 2)
        StopSong(Game.GameSong);

    // Each test reads GameMode anew, so a screen that stores a mode tested
    // later hands over within this pass.
    if (Game.GameMode == 16) OptionsFrame();
    if (Game.GameMode == 15) CreditsFrame();
    if (Game.GameMode == 13) RatingFormFrame();
    if (Game.GameMode == 11) EditorMenuFrame();
    if (Game.GameMode == 9) EditorFrame();
    if (Game.GameMode == 7) LevelRule();
    if (Game.GameMode == 6) LifeRule();
    if (Game.GameMode == 5) PlayFrame();
    if (Game.GameMode == 4) LoadLevel();
    if (Game.GameMode == 1) TitleFrame();
    if (Game.GameMode == 0) FindingLevelsFrame();
    if (Game.GameMode == 10) PauseMenuFrame();

    if (KeyDown(VK_F10)) Game.QuitRequested = 1;
    if (KeyDown(VK_F9) && Game.GameMode < 9 && Game.MusicKeyLatch == 0) {
        Game.MusicOn = 1 - Game.MusicOn;
        Game.MusicKeyLatch = 1;
    }
    if (!KeyDown(VK_F9)) Game.MusicKeyLatch = 0;

    if (Game.MusicOn == 0) {
        if (Game.MusicPlaying == 1) StopMusic(Game.TitleSong);
        if (Game.MusicPlaying == 2) StopMusic(Game.GameSong);
        Game.MusicPlaying = 0;
    }

    Sleep(10);
}
