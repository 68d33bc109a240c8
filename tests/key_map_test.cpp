// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's key table: what each host key and controller button stands
// for, and the help and the README's table that come from it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_modes.h"
#include "host/key_config.h"
#include "host/key_help.h"
#include "platform/api/winuser.h"
#include "platform/desktop/controller.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/key_map.h"
#include "platform/services/key_script.h"
#include "tests/support/support.h"

namespace {
// Checks the mapping from keyboard keys and controller buttons to phone key codes, and holds the
// README and the program's help to the same tables. The first tests compare the built-in lookups
// with values written out by hand. The next ones parse sections of README.md and compare them, row
// by row, with what KeyUses and DesktopKeyHelp return, so a change to a key or its wording needs
// the same change in the README. The rest feed config text or files to a KeyMap, then look at both
// the resulting keys and the messages.
struct HostKey {
    const char* name;
    // An SDL keycode in the keyboard and config tests, an SDL controller button in the controller
    // test. The two ranges overlap: 13 is both SDLK_RETURN and the d-pad's left button, so a row
    // is only right for the lookup its own test calls.
    int hostKey;
    int phoneKey;
};

// The expected codes are spelled out instead of taken from KeyTable, so a wrong row in that table
// shows up here. Several host keys may share a phone key, as Enter and keypad Enter do, and
// kNoPhoneKey marks keys that must stand for nothing.
TEST(KeyMap, KeyboardKeysStandForThePhonesKeys) {
    const HostKey cases[] = {
        {"Up", SDLK_UP, VK_UP},
        {"Down", SDLK_DOWN, VK_DOWN},
        {"Left", SDLK_LEFT, VK_LEFT},
        {"Right", SDLK_RIGHT, VK_RIGHT},
        {"Enter", SDLK_RETURN, VK_RETURN},
        {"keypad Enter", SDLK_KP_ENTER, VK_RETURN},
        {"Esc", SDLK_ESCAPE, VK_ESCAPE},
        {"Backspace", SDLK_BACKSPACE, VK_ESCAPE},
        {"F1", SDLK_F1, VK_F1},
        {"F2", SDLK_F2, VK_F2},
        {"F3", SDLK_F3, VK_F3},
        {"F4", SDLK_F4, VK_F4},
        {"F6", SDLK_F6, VK_F6},
        {"F7", SDLK_F7, VK_F7},
        {"F8", SDLK_F8, VK_F8},
        {"keypad *", SDLK_KP_MULTIPLY, VK_F8},
        {"* typed", SDLK_ASTERISK, VK_F8},
        {"F9", SDLK_F9, VK_F9},
        {"# typed", SDLK_HASH, VK_F9},
        {"F10", SDLK_F10, VK_F10},
        {"Home", SDLK_HOME, VK_LWIN},
        {"0", SDLK_0, '0'},
        {"5", SDLK_5, '5'},
        {"9", SDLK_9, '9'},
        {"keypad 0", SDLK_KP_0, '0'},
        {"keypad 1", SDLK_KP_1, '1'},
        {"keypad 9", SDLK_KP_9, '9'},
        {"F11", SDLK_F11, kFullScreenKey},
        {"F5", SDLK_F5, kNoPhoneKey},
        {"F12", SDLK_F12, kScreenshotKey},
        {"a", SDLK_a, kNoPhoneKey},
        {"Space", SDLK_SPACE, kNoPhoneKey},
        {"keypad +", SDLK_KP_PLUS, kNoPhoneKey},
    };
    for (const HostKey& c : cases) EXPECT_EQ(PhoneKeyFor(c.hostKey), c.phoneKey) << c.name;
    for (int digit = 0; digit <= 9; digit++) {
        EXPECT_EQ(PhoneKeyFor(SDLK_0 + digit), '0' + digit) << digit;
        // SDL numbers the keypad 1 to 9 and then 0, so 0 needs its own branch: digit 7 gives
        // SDLK_KP_1 + 6, which is SDLK_KP_7, while the same sum for 0 would land below SDLK_KP_1.
        EXPECT_EQ(PhoneKeyFor(digit == 0 ? SDLK_KP_0 : SDLK_KP_1 + digit - 1), '0' + digit) << "keypad " << digit;
    }
}

TEST(KeyMap, ControllerButtonsStandForThePhonesKeys) {
    const HostKey cases[] = {
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT},
        {"A", SDL_CONTROLLER_BUTTON_A, VK_RETURN},
        {"B", SDL_CONTROLLER_BUTTON_B, VK_ESCAPE},
        {"X", SDL_CONTROLLER_BUTTON_X, VK_F1},
        {"Y", SDL_CONTROLLER_BUTTON_Y, VK_F2},
        {"Start", SDL_CONTROLLER_BUTTON_START, VK_F8},
        {"Back", SDL_CONTROLLER_BUTTON_BACK, VK_F9},
        {"Guide", SDL_CONTROLLER_BUTTON_GUIDE, kNoPhoneKey},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kNoPhoneKey},
    };
    for (const HostKey& c : cases) EXPECT_EQ(ControllerKey(c.hostKey), c.phoneKey) << c.name;
}

// A host key in two rows would do one thing and be documented as two; a phone
// key without a script name could not be recorded.
TEST(KeyMap, EachHostKeyOnceAndEveryPhoneKeyNamed) {
    std::set<int> seen;
    for (const KeyRow& row : KeyTable()) {
        EXPECT_FALSE(row.bindings.empty()) << row.help.phone;
        for (const KeyBinding& binding : row.bindings) {
            // The set spans the whole table, so a host key repeated within one row fails just as
            // one repeated in another row does.
            EXPECT_TRUE(seen.insert(binding.hostKey).second) << row.help.phone << ": host key " << binding.hostKey;
            // Negative codes are exempt from having a script name.
            if (binding.phoneKey >= 0) {
                EXPECT_NE(KeyName(binding.phoneKey), nullptr) << row.help.phone;
            }
        }
    }
}

using Row = std::pair<std::string, std::string>;

// The README's key table, cell by cell (code spans read as plain text).
std::vector<Row> ReadmeKeys() {
    std::istringstream lines(ReadFile(MOXTREL_SOURCE "/README.md"));
    std::vector<Row> rows;
    std::string line;
    bool inKeys = false;
    int tableLine = 0;
    while (std::getline(lines, line)) {
        // Each second-level heading sets the flag afresh, so reading stops at the next section. A
        // "### " heading does not match and leaves the flag as it is.
        if (line.rfind("## ", 0) == 0) inKeys = line == "## Keys";
        if (!inKeys || line.rfind("|", 0) != 0) continue;
        // The count runs on through the section and is not restarted per table, so the section
        // should hold a single table.
        if (tableLine++ < 2) continue;  // the heading and the rule under it
        std::vector<std::string> cells;
        // Dropping the leading bar avoids an empty first cell. The closing bar adds none either,
        // as getline finds nothing after it: "| `Up` | W |" gives two cells.
        std::istringstream parts(line.substr(1));
        std::string cell;
        while (std::getline(parts, cell, '|')) {
            std::string text;
            for (char c : cell)
                if (c != '`') text += c;
            // A blank cell has no first character to find, and substr would throw on npos, so it
            // becomes an empty string.
            size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : text.substr(first, last - first + 1));
        }
        EXPECT_EQ(cells.size(), 2u) << line;
        // The check above records a failure but does not stop, so the row is forced to two cells
        // to keep cells[1] valid.
        cells.resize(2);
        rows.emplace_back(cells[0], cells[1]);
    }
    return rows;
}

// The README's lists of what the keys do, screen by screen: each screen's
// heading in bold, then its table.
std::vector<std::pair<std::string, std::vector<Row>>> ReadmeKeyUses() {
    std::istringstream lines(ReadFile(MOXTREL_SOURCE "/README.md"));
    std::vector<std::pair<std::string, std::vector<Row>>> screens;
    bool inUses = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("## ", 0) == 0) inUses = line == "## What the keys do";
        if (!inUses) continue;
        // Takes two asterisks off each end: "**Play**" has 8 characters, so 4 are kept from
        // position 2. The line must end right after the closing asterisks.
        if (line.size() > 4 && line.rfind("**", 0) == 0) screens.push_back({line.substr(2, line.size() - 4), {}});
        // Only rows whose first cell opens with a code span count, which passes over the table's
        // heading and rule. Rows before the first bold heading have no screen to join, and back()
        // needs one.
        if (line.rfind("| `", 0) != 0 || screens.empty()) continue;
        size_t keysEnd = line.find("` | ");
        EXPECT_NE(keysEnd, std::string::npos) << line;
        if (keysEnd == std::string::npos) continue;
        // For "| `Up` | Walk |", 15 characters with keysEnd at 5, this takes 2 characters from
        // position 3, "Up", and 4 from position 9, "Walk". The 6 covers the four-character
        // separator and the closing " |".
        screens.back().second.emplace_back(line.substr(3, keysEnd - 3), line.substr(keysEnd + 4, line.size() - keysEnd - 6));
    }
    return screens;
}

TEST(KeyHelp, ReadmeListsWhatEachKeyDoesOnEachScreen) {
    std::vector<std::pair<std::string, std::vector<Row>>> uses;
    for (const ScreenKeys& screen : KeyUses()) {
        uses.push_back({screen.screen, {}});
        for (const KeyUse& use : screen.uses) uses.back().second.emplace_back(use.keys, use.use);
    }
    // The order of screens and of rows within them counts, not just their text.
    EXPECT_EQ(ReadmeKeyUses(), uses);
}

// The page matters for ModeTitle, where page 2 has its own list, while ModeOptions shares the list
// of the title's page 1.
TEST(KeyHelp, EveryScreenHasItsKeys) {
    struct Case {
        int32_t mode, page;
        const char* screen;
    } cases[] = {{ModeTitle, 1, "Title, options and other menus"}, {ModeTitle, 2, "Pack chooser"},
                 {ModePlay, 1, "Play"},        {ModePause, 1, "Pause"},
                 {ModeEditor, 1, "Editor"},    {ModeEditorMenu, 1, "Editor menu"},
                 {ModeRating, 1, "Naming a level"}, {ModeCredits, 1, "Credits"},
                 {ModeOptions, 1, "Title, options and other menus"}};
    for (const Case& c : cases) EXPECT_STREQ(KeysOfScreen(c.mode, c.page).screen, c.screen) << c.mode;
}

TEST(KeyMap, ReadmeTableIsTheKeyHelp) {
    std::vector<Row> help;
    for (const KeyHelp& row : DesktopKeyHelp()) help.emplace_back(row.phone, row.keyboard);
    EXPECT_EQ(ReadmeKeys(), help);
}

TEST(KeyMap, HelpListsEveryRow) {
    TempFolder folder;
    // The single quotes keep spaces in either path from splitting the shell command.
    std::string command = "'" MOXTREL_BIN "' --help > '" + (folder / "help") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string help = ReadFile(folder / "help");
    for (const KeyHelp& row : DesktopKeyHelp()) {
        // The line break and indent tie the name to the start of a line, and the space after it
        // keeps a short name from matching a longer one that begins the same way.
        size_t phone = help.find(std::string("\n  ") + row.phone + " ");
        ASSERT_NE(phone, std::string::npos) << row.phone;
        size_t end = help.find('\n', phone + 1);
        // Cut to the row's own line, so that keyboard text from another row cannot satisfy the
        // check.
        EXPECT_NE(help.substr(phone, end - phone).find(row.keyboard), std::string::npos) << row.phone;
    }
}
}  // namespace

namespace {
struct ConfigCase {
    const char* name;
    const char* config;
    std::vector<HostKey> expected;
};

// A line replaces the whole set of host keys for its phone key: "Action = Return Space" leaves
// keypad Enter with nothing. It also takes its host keys from wherever they were: "Back = Return"
// moves Return, while keypad Enter stays with VK_RETURN.
TEST(KeyConfig, LinesChangeWhatHostKeysStandFor) {
    const ConfigCase cases[] = {
        {"host keys replace the phone key's own", "Action = Return Space",
         {{"Return", SDLK_RETURN, VK_RETURN}, {"Space", SDLK_SPACE, VK_RETURN}, {"keypad Enter", SDLK_KP_ENTER, kNoPhoneKey}}},
        {"keys added beside the arrows", "Up = Up W\nLeft = Left A",
         {{"W", SDLK_w, VK_UP}, {"Up", SDLK_UP, VK_UP}, {"A", SDLK_a, VK_LEFT}, {"Right", SDLK_RIGHT, VK_RIGHT}}},
        {"a name of two words", "Star = Keypad 8",
         {{"keypad 8", SDLK_KP_8, VK_F8}, {"F8", SDLK_F8, kNoPhoneKey}, {"8", SDLK_8, '8'}}},
        {"the longest name SDL knows", "Left = Left Shift",
         {{"left shift", SDLK_LSHIFT, VK_LEFT}, {"left arrow", SDLK_LEFT, kNoPhoneKey}}},
        {"a host key leaves its old phone key", "Back = Return",
         {{"Return", SDLK_RETURN, VK_ESCAPE}, {"keypad Enter", SDLK_KP_ENTER, VK_RETURN}, {"Esc", SDLK_ESCAPE, kNoPhoneKey}}},
        {"comments, blanks and the key named #", "# my keys\n\n   \n  Hash = # F5\r\n",
         {{"#", SDLK_HASH, VK_F9}, {"F5", SDLK_F5, VK_F9}, {"F9", SDLK_F9, kNoPhoneKey}}},
        {"the window's own keys", "FullScreen = F\nScreenshot = P",
         {{"F", SDLK_f, kFullScreenKey}, {"F11", SDLK_F11, kNoPhoneKey}, {"P", SDLK_p, kScreenshotKey}}},
        {"digits by their script names", "5 = Space",
         {{"Space", SDLK_SPACE, '5'}, {"5", SDLK_5, kNoPhoneKey}, {"keypad 5", SDLK_KP_5, kNoPhoneKey}}},
    };
    for (const ConfigCase& c : cases) {
        // A new map per case starts from the default keys, so no case sees another's changes.
        KeyMap map;
        std::vector<std::string> problems;
        EXPECT_TRUE(ApplyKeyConfig(c.config, SDL_GetKeyFromName, map, problems)) << c.name;
        EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems[0]);
        for (const HostKey& key : c.expected) EXPECT_EQ(map.PhoneKeyFor(key.hostKey), key.phoneKey) << c.name << ": " << key.name;
    }
}

TEST(KeyConfig, BadLinesAreNamedAndSkippedAndTheGoodOnesApply) {
    const char* config =
        "Action = Space\n"
        "Jump = Space\n"
        "Back Escape\n"
        "# fine\n"
        "Soft1 = Blorp\n"
        "Soft2 =\n";
    KeyMap map;
    std::vector<std::string> problems;
    // One bad line is enough for a false result, even though the good lines have been applied.
    EXPECT_FALSE(ApplyKeyConfig(config, SDL_GetKeyFromName, map, problems));
    const std::vector<std::string> expected = {
        "line 2: unknown phone key \"Jump\"",
        "line 3: no '=' (write PHONE KEY = HOST KEY...)",
        "line 5: unknown host key \"Blorp\"",
        "line 6: no host key after '='",
    };
    EXPECT_EQ(problems, expected);
    EXPECT_EQ(map.PhoneKeyFor(SDLK_SPACE), VK_RETURN) << "the good line applies";
    EXPECT_EQ(map.PhoneKeyFor(SDLK_RETURN), kNoPhoneKey);
    EXPECT_EQ(map.PhoneKeyFor(SDLK_ESCAPE), VK_ESCAPE) << "a skipped line changes nothing";
    // The rejected Soft1 and Soft2 lines clear nothing, so even a line with no host key leaves the
    // defaults in place.
    EXPECT_EQ(map.PhoneKeyFor(SDLK_F1), VK_F1);
    EXPECT_EQ(map.PhoneKeyFor(SDLK_F2), VK_F2);
}
}  // namespace

namespace {
// The README's example key config, as a player would copy it.
TEST(KeyConfig, TheReadmeExampleReads) {
    std::istringstream lines(ReadFile(MOXTREL_SOURCE "/README.md"));
    std::string line, config;
    bool inExample = false;
    while (std::getline(lines, line)) {
        if (line.rfind("    # WASD", 0) == 0) inExample = true;
        // The example ends at the first line without the four-space indent, and an empty line
        // counts as one.
        if (inExample && line.rfind("    ", 0) != 0) break;
        if (inExample) config += line.substr(4) + "\n";
    }
    // If the README's "# WASD" line is reworded, nothing is collected, and this says so before the
    // key checks fail for a less obvious reason.
    ASSERT_FALSE(config.empty());
    KeyMap map;
    std::vector<std::string> problems;
    EXPECT_TRUE(ApplyKeyConfig(config, SDL_GetKeyFromName, map, problems)) << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(map.PhoneKeyFor(SDLK_w), VK_UP);
    EXPECT_EQ(map.PhoneKeyFor(SDLK_KP_ENTER), VK_RETURN);
    EXPECT_EQ(map.PhoneKeyFor(SDLK_SPACE), VK_RETURN);
}
}  // namespace

namespace {
// keys.conf is the player's, but a pipe, a device or a huge file there must
// neither stop the start nor fill the memory: the default keys stay, and why is said.
TEST(KeyConfig, AFileThatIsNoPlainKeyMapIsNotRead) {
    namespace fs = std::filesystem;
    TempFolder folder;
    WriteFile(folder / "plain", "Up = Up W\n");
    fs::create_symlink(folder / "plain", folder / "link");
    // Opening a pipe to read normally waits for a writer, and there is none here, so a plain open
    // would hang the test.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero");
    fs::create_directories(folder / "folder");
    // The good line after the megabyte of comment shows whether any of an oversized file is
    // applied: W must still stand for nothing.
    WriteFile(folder / "huge", "# " + std::string(1 << 20, 'x') + "\nUp = Up W\n");
    struct Case {
        const char* name;
        const char* reason;  // nullptr: used
    } cases[] = {{"plain", nullptr},        {"link", nullptr},
                 {"missing", nullptr},      {"pipe", "not a plain file"},
                 {"zero", "not a plain file"}, {"folder", "not a plain file"},
                 {"huge", "larger than 65536 bytes"}};
    for (const Case& c : cases) {
        std::vector<std::string> messages;
        KeyMap map = ReadKeyConfig(folder / c.name, SDL_GetKeyFromName, messages);
        // A missing file also has no reason to report, but it leaves the default keys, so it is
        // told apart by name.
        bool used = std::string(c.name) != "missing" && !c.reason;
        EXPECT_EQ(map.PhoneKeyFor(SDLK_w), used ? VK_UP : kNoPhoneKey) << c.name;
        if (!c.reason) {
            EXPECT_TRUE(messages.empty()) << c.name;
            continue;
        }
        // Stops here when there is no message, since the next line reads messages[0].
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], (folder / c.name) + ": cannot be read (" + c.reason + "); the default keys stay");
    }
}
}  // namespace

namespace {
// The window's own keys are named in keys.conf like the phone's, and move as they do.
TEST(KeyConfig, TheWindowsOwnKeysCanBeMoved) {
    KeyMap map;
    std::vector<std::string> problems;
    // In "Louder = =" the first sign separates and the second is the host key's name, so the line
    // must not be split at the last one.
    EXPECT_TRUE(ApplyKeyConfig("Help = H\nQuieter = -\nLouder = =\nMute = M\n", SDL_GetKeyFromName, map, problems))
        << (problems.empty() ? "" : problems[0]);
    // The last three rows look for leftovers: these host keys must stand for nothing once the
    // lines above have been applied.
    const std::pair<int, int> cases[] = {{SDLK_h, kHelpKey},     {SDLK_MINUS, kQuieterKey}, {SDLK_EQUALS, kLouderKey},
                                         {SDLK_m, kMuteKey},     {SDLK_SLASH, kNoPhoneKey}, {SDLK_PAGEDOWN, kNoPhoneKey},
                                         {SDLK_END, kNoPhoneKey}};
    for (const auto& [hostKey, key] : cases) EXPECT_EQ(map.PhoneKeyFor(hostKey), key) << hostKey;
}
}  // namespace
