// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level editor: a cursor, a gliding camera and the tile palette.
#pragma once
#include <cstdint>

// The editor works on a 140 by 140 level; its cursor (and a block fill) reaches
// columns and rows 1 to 145.
constexpr int32_t kEditorLevelSize = 140;
constexpr int32_t kEditorCursorLimit = 145;
// The cursor's corner brackets.
constexpr int kCursorPicture = 166;

void EditorFrame();
