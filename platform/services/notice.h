// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Short messages for the player: a save that failed, a key config line
// skipped, a screenshot saved. The phone had nothing of the kind; the stand-in
// writes each to the host's error output and shows it at the foot of the
// window for a few seconds, and a headless run's trace carries it on the
// pass it was posted in.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Any thread, any time (before the back end is installed too): one line of text.
void PostNotice(const std::string& text);
// For the back ends: the notices posted and not yet taken, oldest first.
std::vector<std::string> TakeNotices();
// For a back end that shows notices: called on the posting thread after each notice is posted.
void WhenNoticePosted(std::function<void()> wake);
