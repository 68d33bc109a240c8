// The editor's menu: back to editing, the working copy, clearing, the full save, the title.
#pragma once

void EditorMenuFrame();
