// The title screen: the main menu, or the level-pack chooser inside its frame.
#pragma once

void TitleFrame();
void MainMenuFrame();
// Opens the editor on its working copy (the main menu's "Editor", the chooser's '*').
void OpenEditor();
