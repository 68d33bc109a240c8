// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/page.h"

#include <emscripten.h>

#include "platform/desktop/key_map.h"

// Each hook is the page's if it has one: a page without them still plays.
EM_JS(void, CallPage, (const char* hook), {
    const name = UTF8ToString(hook);
    if (Module.page && typeof Module.page[name] === "function") Module.page[name]();
});

namespace page {
void StoreFiles() { CallPage("storeFiles"); }

void WindowKey(int key) {
    if (key == kFullScreenKey) CallPage("toggleFullScreen");
    if (key == kScreenshotKey) CallPage("saveScreenshot");
}

void Ended() { CallPage("ended"); }
}  // namespace page
