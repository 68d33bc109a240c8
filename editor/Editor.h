// The level editor: a cursor, a gliding camera and the tile palette.
#pragma once

void EditorFrame();
