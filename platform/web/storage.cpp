// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/storage.h"

#include <fcntl.h>

namespace {
bool changed = false;
}  // namespace

namespace storage {
void Changed() { changed = true; }

bool TakeChanged() {
    bool taken = changed;
    changed = false;
    return taken;
}
}  // namespace storage

// The runtime's own fsync stores the whole folder in the browser and waits
// for it, once for every file: seeding a first visit's packs took seconds.
// Asked for at the next turn instead, a store still comes within a pass, and
// it takes the folder as it stands between passes, never half written.
extern "C" int fsync(int fd) {
    if (fcntl(fd, F_GETFD) < 0) return -1;
    storage::Changed();
    return 0;
}
