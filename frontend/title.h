// The title screen: the main menu, or the level-pack chooser inside its frame.
#pragma once

void TitleFrame();
void MainMenuFrame();
