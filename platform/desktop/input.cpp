// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/input.h"

#include <SDL.h>

#include <utility>

#include "platform/desktop/controller.h"

namespace {
// What can hold a phone key: a keyboard key by its scancode, a controller's
// button or stick axis by these numbers.
constexpr int kControllerSources = 1000;
// Controller 0 owns sources 1000 to 1063, with its axis 0 at 1032, and controller 1 starts at
// 1064. Scancodes stay below 1000, so one map can hold them all without a clash.
constexpr int kSourcesPerController = 64;
constexpr int kStickSources = 32;  // a controller's axes come after its buttons

int ButtonSource(int controller, int button) {
    return kControllerSources + controller * kSourcesPerController + button;
}
int StickSource(int controller, int axis) { return ButtonSource(controller, kStickSources + axis); }

bool IsController(int source, int controller) {
    return source >= ButtonSource(controller, 0) && source < ButtonSource(controller + 1, 0);
}

// A key pressed with Shift or AltGr that types a character: the character counts, not the key.
bool TypesACharacter(const SDL_Keysym& key) {
    // Shift with Enter or an arrow key types no character, so such keys are pressed at once.
    bool printable = key.sym >= ' ' && key.sym < 0x7F;
    return printable && (key.mod & (KMOD_SHIFT | KMOD_MODE | KMOD_RALT));
}
}  // namespace

DesktopInput::DesktopInput(KeyMap map, std::function<void(int, bool)> changed,
                           std::function<void(int)> windowKey)
    : map_(std::move(map)), changed_(std::move(changed)), windowKey_(std::move(windowKey)) {}

bool DesktopInput::Handle(const SDL_Event& event) {
    // Any other event means the awaited text is not coming. Settling first puts the press before
    // its own release; the other way round, the release would find nothing held and the key would
    // then stay down.
    if (event.type != SDL_TEXTINPUT) Settle();
    switch (event.type) {
        case SDL_KEYDOWN:
            KeyDown(event);
            return true;
        case SDL_KEYUP:
            Release(event.key.keysym.scancode);
            return true;
        case SDL_TEXTINPUT:
            Typed(event.text.text);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ReleaseController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            Press(ButtonSource(event.cbutton.which, event.cbutton.button), ControllerKey(event.cbutton.button), false);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            Release(ButtonSource(event.cbutton.which, event.cbutton.button));
            return true;
        case SDL_CONTROLLERAXISMOTION:
            MoveStick(event.caxis.which, event.caxis.axis, event.caxis.value);
            return true;
        default:
            return false;
    }
}

void DesktopInput::Settle() {
    if (waiting_.scancode < 0) return;
    // The wait is cleared before Press runs the callbacks, so the same key cannot be pressed
    // twice.
    Waiting waiting = std::exchange(waiting_, Waiting{});
    Press(waiting.scancode, waiting.key, waiting.repeat);
}

void DesktopInput::KeyDown(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    int phoneKey = map_.PhoneKeyFor(key.sym);
    // Shift+8 types '*' on one layout and '(' on another: its text, which
    // follows at once, decides.
    if (TypesACharacter(key)) waiting_ = {key.scancode, phoneKey, event.key.repeat != 0};
    else Press(key.scancode, phoneKey, event.key.repeat != 0);
}

void DesktopInput::Typed(const char* text) {
    if (waiting_.scancode < 0) return;  // text of a key that counted as itself
    // Only text of a single byte is looked up. Empty text, a longer string or a multi-byte UTF-8
    // character leaves the key with the meaning it had from the key map.
    int typed = text[0] && !text[1] ? map_.PhoneKeyFor(static_cast<unsigned char>(text[0])) : kNoPhoneKey;
    if (typed != kNoPhoneKey) waiting_.key = typed;
    Settle();
}

void DesktopInput::Press(int source, int key, bool repeat) {
    if (key == kNoPhoneKey) return;
    // Window keys are negative. They act once per press, ignore auto-repeat and are not entered in
    // held_, so their release reports nothing.
    if (key < 0) {
        if (!repeat) windowKey_(key);
        return;
    }
    auto held = held_.find(source);
    // One source can change its phone key while held, as when Shift goes down during auto-repeat.
    // The old key goes up first, or overwriting its entry would leave it down for good.
    if (held != held_.end() && held->second != key) Release(source);
    held_[source] = key;
    changed_(key, true);
}

void DesktopInput::Release(int source) {
    auto held = held_.find(source);
    if (held == held_.end()) return;
    int key = held->second;
    held_.erase(held);
    // Two sources may hold the same phone key, say a keyboard key and a button; it goes up only
    // with the last of them.
    for (const auto& other : held_)
        if (other.second == key) return;
    changed_(key, false);
}

void DesktopInput::ReleaseController(int controller) {
    for (auto it = held_.begin(); it != held_.end();) {
        // The iterator moves on before Release erases the entry it pointed to; erasing from a map
        // leaves the other iterators valid.
        int source = (it++)->first;
        if (IsController(source, controller)) Release(source);
    }
}

void DesktopInput::MoveStick(int controller, int axis, int position) {
    int source = StickSource(controller, axis);
    int key = StickKey(axis, position);
    auto held = held_.find(source);
    if (held != held_.end() && held->second == key) return;  // still leaning the same way
    // A stick swung straight across reports the old key up, then the new one down. Where the
    // position has no key, Press does nothing and just the release remains.
    Release(source);
    Press(source, key, false);
}
