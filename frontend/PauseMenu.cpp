/*
 * Runs the pause menu through ListMenuFrame, with Act turning cursor values 2 to 4 into a new game
 * mode or the title.
 */
#include "PauseMenu.h"

#include "Menu.h"
#include "core/GameState.h"

namespace {
constexpr const char* kItems[] = {"Continue", "Lose a Life", "Main Menu"};

void Act() {
    if (!ChooseKeyDown()) return;
    switch (Game.MenuCursor) {
        case 2: Game.GameMode = 5; break;
        case 3: Game.GameMode = 6; break;
        case 4: ReturnToTitle(); break;
        default: break;
    }
}
}  // namespace

void PauseMenuFrame() { ListMenuFrame(kItems, 4, Act); }
