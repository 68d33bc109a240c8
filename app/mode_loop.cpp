// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/mode_loop.h"

#include "audio/sound.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/keys.h"
#include "editor/desk_events.h"
#include "editor/editor.h"
#include "editor/editor_menu.h"
#include "editor/rating_form.h"
#include "editor/test_play.h"
#include "frontend/credits.h"
#include "frontend/finding_levels.h"
#include "frontend/options.h"
#include "frontend/pause_menu.h"
#include "frontend/title.h"
#include "game/play_screen.h"
#include "platform/api/pass.h"
#include "platform/api/winbase.h"
#include "platform/api/winuser.h"
#include "store/level_file.h"
#include "store/level_index.h"

namespace {
// Chooses what follows a finished level by storing the next mode. Both modes it can store are
// tested later in ModeLoopPass, so the load or the title runs without waiting for another pass.
void LevelRule() {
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
    // The test comes before the subtraction, so Lives never drops below 0 here; a loss at 0 ends
    // the game instead, and the next one starts with 2.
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

// MusicPlaying is 1 for the title song, 2 for the game song and 0 for silence. It is cleared with
// the stop so that the tests in ModeLoopPass do not stop the same song again.
void StopSong(FMUSIC_MODULE* song) {
    StopMusic(song);
    Game.MusicPlaying = 0;
}
}  // namespace

DWORD ModeLoop(void*) {
    // Tested before the first pass too, so a stop set before this thread gets going runs no pass
    // at all.
    if (Game.GameThreadStop == 1) return 0;
    do {
        ModeLoopPass();
    } while (Game.GameThreadStop != 1);
    return 0;
}

void ModeLoopPass() {
    if (Game.GameMode != ModeTitle) Game.TitlePage = 1;
    // The mouse, desktop commands and typed text serve the editor and its name field only.
    if (Game.GameMode != ModeEditor && Game.GameMode != ModeRating) TakeDeskEvents();

    if ((Game.GameMode == ModeLoadLevel || Game.GameMode == ModeEditor) && Game.MusicPlaying == 1)
        StopSong(Game.TitleSong);
    // A level finished or a life lost inside PlayFrame is met here on the next pass, since the
    // rules are tested before PlayFrame; the game song therefore stops before the rule plays its
    // own sample.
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
    if (Game.GameMode == ModeLevelDone) LevelRule();
    if (Game.GameMode == ModeLifeLost) LifeRule();
    if (Game.GameMode == ModePlay) PlayFrame();
    // Called in every mode, and placed before the load and title tests so that either mode, if
    // stored here, is taken up in this pass.
    FollowTestPlay();
    // A load that failed has asked the program to end; it is not tried again on every pass.
    if (Game.GameMode == ModeLoadLevel && Game.QuitRequested == 0) LoadLevel();
    if (Game.GameMode == ModeTitle) TitleFrame();
    if (Game.GameMode == ModeFindingLevels) FindingLevelsFrame();
    if (Game.GameMode == ModePause) PauseMenuFrame();

    if (KeyDown(VK_F10)) Game.QuitRequested = 1;
    // Relies on the order of the mode values: F9 works only in modes numbered below ModeEditor.
    // Adding or moving a mode can change where the key is heard.
    if (KeyDown(VK_F9) && Game.GameMode < ModeEditor && Game.MusicKeyLatch == 0) {
        Game.MusicOn = 1 - Game.MusicOn;
        Game.MusicKeyLatch = 1;
    }
    if (!KeyDown(VK_F9)) Game.MusicKeyLatch = 0;

    // Checked on every pass, not just when F9 is pressed, so a song that a screen started while
    // music is off is stopped before the sleep.
    if (Game.MusicOn == 0) {
        if (Game.MusicPlaying == 1) StopMusic(Game.TitleSong);
        if (Game.MusicPlaying == 2) StopMusic(Game.GameSong);
        Game.MusicPlaying = 0;
    }

    // The sleep is added to the time the work took, so a pass lasts at least kPassLength and
    // longer when its screen is slow.
    Sleep(kPassLength);
}
