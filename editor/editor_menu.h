// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor's menu: back to editing, the working copy, clearing, the full save, the title.
#pragma once

void EditorMenuFrame();
