// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/api/host_commands.h"

#include "platform/api/current_backend.h"
#include "platform/services/notice.h"

void SetClipboardText(const std::string& text) { CurrentBackend().PutClipboard(text); }
std::string GetClipboardText() { return CurrentBackend().Clipboard(); }

// Goes through the notice service, while the other three functions hand their work straight to the
// back end that is current at the call.
void HostNotice(const std::string& text) { PostNotice(text); }
void ProveInBackground(const std::string& levelText) { CurrentBackend().ProveLevel(levelText); }
