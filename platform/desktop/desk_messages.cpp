// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/desk_messages.h"

#include <SDL.h>

#include <utility>

#include "platform/api/host_commands.h"
#include "platform/api/winuser.h"

namespace {
// Turns SDL's mouse and key-down events into window messages and passes them to post_. Handle
// sorts them by type, and its result tells the caller whether the event is used up. Key tries a
// command before a character, so one key event posts at most one message. lastPoint_ and buttons_
// carry the pointer's state from one event to the next.
constexpr int kScreenWidth = 176, kScreenHeight = 220;

// A point in the letterbox lies outside the display.
bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

// The character a key types, or 0: letters, main-row digits, space and '-'
// without Ctrl, Alt or the system key. Keypad digits stay multi-tap keys only.
char TypedCharacter(const SDL_Keysym& key) {
    if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return 0;
    bool shifted = (key.mod & KMOD_SHIFT) != 0;
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        // Shift and Caps Lock cancel out: either alone gives 'A', both together 'a'.
        bool upper = shifted != ((key.mod & KMOD_CAPS) != 0);
        return static_cast<char>((upper ? 'A' : 'a') + (key.sym - SDLK_a));
    }
    if (shifted) return 0;
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return static_cast<char>('0' + (key.sym - SDLK_0));
    if (key.sym == SDLK_SPACE) return ' ';
    if (key.sym == SDLK_MINUS) return '-';
    return 0;
}

// The command of a key, or 0.
WPARAM CommandFor(const SDL_Keysym& key) {
    bool control = (key.mod & KMOD_CTRL) != 0, shifted = (key.mod & KMOD_SHIFT) != 0;
    if (key.sym == SDLK_F5 && !(key.mod & (KMOD_CTRL | KMOD_ALT))) return CommandTestPlay;
    if (!control || (key.mod & KMOD_ALT)) return 0;
    switch (key.sym) {
        case SDLK_z: return shifted ? CommandRedo : CommandUndo;
        case SDLK_y: return CommandRedo;
        case SDLK_c: return CommandCopy;
        case SDLK_v: return CommandPaste;
        case SDLK_k: return CommandCheck;
        default: return 0;
    }
}
}  // namespace

DeskMessages::DeskMessages(std::function<void(UINT, WPARAM, LPARAM)> post, std::function<void()> importClipboard,
                           std::function<void(int, int, int&, int&)> toDisplay)
    : post_(std::move(post)), importClipboard_(std::move(importClipboard)), toDisplay_(std::move(toDisplay)) {}

bool DeskMessages::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            Key(event);
            // False for a typed character, so that the caller can still treat the key as a phone
            // key.
            return CommandFor(event.key.keysym) != 0;
        case SDL_MOUSEBUTTONDOWN:
            Button(event, true);
            return true;
        case SDL_MOUSEBUTTONUP:
            Button(event, false);
            return true;
        case SDL_MOUSEMOTION: {
            int x = 0, y = 0;
            toDisplay_(event.motion.x, event.motion.y, x, y);
            lastPoint_ = MAKELPARAM(x, y);
            // With a button held, moves outside the display are posted too, so a drag can be
            // followed past the edge. Coordinates may then be negative and are cut to 16 bits
            // each: -1 is packed as 0xFFFF.
            if (OnScreen(x, y) || buttons_) post_(WM_MOUSEMOVE, buttons_, lastPoint_);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            // The turn goes in the high word, signed: one notch back, with WHEEL_DELTA at 120, is
            // 0xFF88. The wheel takes its place from the last move or button event.
            if (notches != 0) post_(WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(0, notches * WHEEL_DELTA)), lastPoint_);
            return true;
        }
        default:
            return false;
    }
}

void DeskMessages::Key(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    if (WPARAM command = CommandFor(key)) {
        // Must come before the post, so that the text is in place when the game handles the paste.
        if (command == CommandPaste) importClipboard_();
        post_(WM_COMMAND, command, 0);
        return;
    }
    if (char typed = TypedCharacter(key)) post_(WM_CHAR, static_cast<unsigned char>(typed), 0);
}

void DeskMessages::Button(const SDL_Event& event, bool down) {
    int x = 0, y = 0;
    toDisplay_(event.button.x, event.button.y, x, y);
    lastPoint_ = MAKELPARAM(x, y);
    // Only presses are dropped outside the display. A release there still counts, or its bit would
    // stay set in buttons_.
    if (down && !OnScreen(x, y)) return;
    switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            // Changed before the post, so a press carries its own bit and a release no longer
            // does.
            buttons_ = down ? buttons_ | MK_LBUTTON : buttons_ & ~MK_LBUTTON;
            post_(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, buttons_, lastPoint_);
            break;
        case SDL_BUTTON_RIGHT:
            buttons_ = down ? buttons_ | MK_RBUTTON : buttons_ & ~MK_RBUTTON;
            post_(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, buttons_, lastPoint_);
            break;
        case SDL_BUTTON_MIDDLE:
            // The middle button has no bit in buttons_ and its release is not posted, so it cannot
            // start a drag.
            if (down) post_(WM_MBUTTONDOWN, buttons_, lastPoint_);
            break;
        default:
            break;
    }
}
