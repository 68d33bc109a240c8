// The level editor: a cursor, a gliding camera and the tile palette.
#pragma once

void EditorFrame();
// Opens the editor on its working copy (the main menu's "Editor", the chooser's '*').
void OpenEditor();
