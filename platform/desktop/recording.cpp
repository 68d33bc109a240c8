// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/recording.h"

#include <fstream>

namespace {
constexpr int kScreenWidth = 176, kScreenHeight = 220;
}  // namespace

#include "platform/api/host_commands.h"
#include "platform/api/winuser.h"
#include "platform/services/key_script.h"

void SessionRecording::PassEnded(const KeyStates& keys, DWORD tick) {
    std::string names;
    // However the session ended, its end is the one Record line written last.
    for (int key : PhoneKeys())
        if (key != VK_F10 && keys.IsDown(key)) names += std::string(" ") + KeyName(key);
    if (!names.empty()) script_ += std::to_string(pass_) + names + "  # tick " + std::to_string(tick) + "\n";
    pass_++;
}

void SessionRecording::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    // A point off the screen (a button let go over the letterbox) is written as
    // one below the level's view: the editor finds no cell under either.
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) x = 0, y = kScreenHeight - 1;
    std::string point = " " + std::to_string(x) + " " + std::to_string(y);
    std::string line;
    switch (message) {
        case WM_LBUTTONDOWN: line = "Press" + point; break;
        case WM_LBUTTONUP: line = "Release" + point; break;
        case WM_RBUTTONDOWN: line = "RightPress" + point; break;
        case WM_RBUTTONUP: line = "RightRelease" + point; break;
        case WM_MBUTTONDOWN: line = "MiddleTap" + point; break;
        case WM_MOUSEMOVE:
            line = (wParam & MK_LBUTTON ? "Drag" : wParam & MK_RBUTTON ? "RightDrag" : "Hover") + point;
            break;
        case WM_MOUSEWHEEL:
            line = "Wheel " + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA) + point;
            break;
        case WM_COMMAND:
            for (const auto& named : kHostCommands)
                if (named.command == wParam) line = std::string("Command ") + named.name;
            break;
        case WM_CHAR: line = std::string("Type ") + static_cast<char>(wParam); break;
        default: break;
    }
    if (!line.empty()) script_ += std::to_string(pass_) + " " + line + "\n";
}

bool SessionRecording::Write() const {
    if (!Active()) return true;
    std::ofstream out(path_);
    out << "# recorded in a window: PASS KEYS, with the tick of the pass\n"
        << script_ << pass_ << " " << KeyName(VK_F10) << "  # the session ended\n";
    out.close();  // a write that fails may only show when the stream is flushed
    return static_cast<bool>(out);
}
