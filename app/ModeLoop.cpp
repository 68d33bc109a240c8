/*
 * Drives the game by passes that repeat until GameThreadStop is 1, each handing control to
 * whichever screen GameMode names. Screens and rules move the game on by storing a new mode in the
 * shared Game state, not by returning anything. A pass settles the songs first, from the mode it
 * began with, then runs the screens, then reads the quit and music keys, and sleeps last.
 */
#include "ModeLoop.h"

#include "audio/Sound.h"
#include "core/GameModes.h"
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
#include "platform/pass.h"
#include "platform/winbase.h"
#include "platform/winuser.h"
#include "store/LevelFile.h"
#include "store/LevelIndex.h"

namespace {
void LevelRule() {
    // With levpaktot at 10, finishing level 9 loads level 10, while finishing level 10 goes to the
    // title and leaves LevelNumber at 10.
    if (Game.LevelNumber >= Game.levpaktot) {
        Game.GameMode = ModeTitle;
    } else {
        Game.LevelNumber = Game.LevelNumber + 1;
        Game.GameMode = ModeLoadLevel;
    }
    PlaySample(Game.LevelCompleteSound);
    Game.KeyLatch = 1;
}

void LifeRule() {
    // Lives counts the retries left: from 2, two losses reload the level, and the third goes to
    // the title and puts 2 back.
    if (Game.Lives > 0) {
        Game.Lives = Game.Lives - 1;
        Game.GameMode = ModeLoadLevel;
    } else {
        Game.GameMode = ModeTitle;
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
    if (Game.GameMode != ModeTitle) Game.TitlePage = 1;

    if ((Game.GameMode == ModeLoadLevel || Game.GameMode == ModeEditor) && Game.MusicPlaying == 1)
        StopSong(Game.TitleSong);
    if ((Game.GameMode == ModeTitle || Game.GameMode == ModeLifeLost || Game.GameMode == ModeLevelDone) &&
        Game.MusicPlaying == 2)
        StopSong(Game.GameSong);

    // Each test reads GameMode anew, so a screen that stores a mode tested
    // later hands over within this pass.
    if (Game.GameMode == ModeOptions) OptionsFrame();
    if (Game.GameMode == ModeCredits) CreditsFrame();
    if (Game.GameMode == ModeRating) RatingFormFrame();
    if (Game.GameMode == ModeEditorMenu) EditorMenuFrame();
    if (Game.GameMode == ModeEditor) EditorFrame();
    // The two rules stand before the load and title tests, so the mode they choose is acted on in
    // this same pass.
    if (Game.GameMode == ModeLevelDone) LevelRule();
    if (Game.GameMode == ModeLifeLost) LifeRule();
    if (Game.GameMode == ModePlay) PlayFrame();
    // A load that failed has asked the program to end; it is not tried again on every pass.
    if (Game.GameMode == ModeLoadLevel && Game.QuitRequested == 0) LoadLevel();
    if (Game.GameMode == ModeTitle) TitleFrame();
    if (Game.GameMode == ModeFindingLevels) FindingLevelsFrame();
    if (Game.GameMode == ModePause) PauseMenuFrame();

    if (KeyDown(VK_F10)) Game.QuitRequested = 1;
    // The latch makes one press count once, however many passes the key stays down; it opens again
    // when F9 is up.
    if (KeyDown(VK_F9) && Game.GameMode < ModeEditor && Game.MusicKeyLatch == 0) {
        Game.MusicOn = 1 - Game.MusicOn;
        Game.MusicKeyLatch = 1;
    }
    if (!KeyDown(VK_F9)) Game.MusicKeyLatch = 0;

    if (Game.MusicOn == 0) {
        if (Game.MusicPlaying == 1) StopMusic(Game.TitleSong);
        if (Game.MusicPlaying == 2) StopMusic(Game.GameSong);
        Game.MusicPlaying = 0;
    }

    Sleep(kPassLength);
}
