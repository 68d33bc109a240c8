/*
 * Translates SDL key codes into the phone's virtual-key codes through one table. KeyTable builds
 * the table on its first call and hands out the same rows from then on. PhoneKeyFor walks those
 * rows in order and stops at the first binding for the host key, so a host key listed twice would
 * keep its earlier meaning.
 */
#include "key_map.h"

#include <SDL.h>

#include "winuser.h"

const std::vector<KeyRow>& KeyTable() {
    static const std::vector<KeyRow> table = {
        {{"Up, Down, Left, Right", "arrow keys"},
         {{SDLK_UP, VK_UP}, {SDLK_DOWN, VK_DOWN}, {SDLK_LEFT, VK_LEFT}, {SDLK_RIGHT, VK_RIGHT}}},
        {{"Action", "Enter"}, {{SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}}},
        {{"Soft 1 / Soft 2", "F1 / F2"}, {{SDLK_F1, VK_F1}, {SDLK_F2, VK_F2}}},
        {{"Back", "Esc or Backspace"}, {{SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_ESCAPE}}},
        {{"0 to 9", "digits or keypad digits"},
         {{SDLK_0, '0'},    {SDLK_1, '1'},    {SDLK_2, '2'},    {SDLK_3, '3'},    {SDLK_4, '4'},
          {SDLK_5, '5'},    {SDLK_6, '6'},    {SDLK_7, '7'},    {SDLK_8, '8'},    {SDLK_9, '9'},
          {SDLK_KP_0, '0'}, {SDLK_KP_1, '1'}, {SDLK_KP_2, '2'}, {SDLK_KP_3, '3'}, {SDLK_KP_4, '4'},
          {SDLK_KP_5, '5'}, {SDLK_KP_6, '6'}, {SDLK_KP_7, '7'}, {SDLK_KP_8, '8'}, {SDLK_KP_9, '9'}}},
        {{"*", "keypad * or F8"}, {{SDLK_KP_MULTIPLY, VK_F8}, {SDLK_F8, VK_F8}}},
        {{"#", "F9"}, {{SDLK_F9, VK_F9}}},
        {{"Record (quit)", "F10"}, {{SDLK_F10, VK_F10}}},
        {{"Volume Down / Up", "F7 / F6"}, {{SDLK_F7, VK_F7}, {SDLK_F6, VK_F6}}},
        {{"Call / Hang up", "F3 / F4"}, {{SDLK_F3, VK_F3}, {SDLK_F4, VK_F4}}},
        {{"Home", "Home"}, {{SDLK_HOME, VK_LWIN}}},
        {{"(full screen)", "F11"}, {{SDLK_F11, kFullScreenKey}}},
    };
    return table;
}

// Several host keys may share one phone key: Escape and Backspace both give VK_ESCAPE. The scan
// also covers F11, so callers must expect the negative kFullScreenKey as well as kNoPhoneKey.
int PhoneKeyFor(int hostKey) {
    for (const KeyRow& row : KeyTable())
        for (const KeyBinding& binding : row.bindings)
            if (binding.hostKey == hostKey) return binding.phoneKey;
    return kNoPhoneKey;
}
