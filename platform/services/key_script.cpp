// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/key_script.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

#include "platform/api/host_commands.h"
#include "platform/api/winuser.h"

namespace {
struct NamedKey {
    const char* name;
    int code;
};

// Read in both directions, by name and by code, and PhoneKeys keeps this order. Codes must stay
// below kKeyCodes, because Spans uses them as indexes.
const NamedKey kKeys[] = {
    {"Up", VK_UP},         {"Down", VK_DOWN},     {"Left", VK_LEFT},     {"Right", VK_RIGHT},
    {"Action", VK_RETURN}, {"Soft1", VK_F1},      {"Soft2", VK_F2},      {"Back", VK_ESCAPE},
    {"Home", VK_LWIN},     {"Call", VK_F3},       {"HangUp", VK_F4},     {"Star", VK_F8},
    {"Hash", VK_F9},       {"Power", VK_POWER},   {"VolUp", VK_F6},      {"VolDown", VK_F7},
    {"Record", VK_F10},    {"0", '0'},            {"1", '1'},            {"2", '2'},
    {"3", '3'},            {"4", '4'},            {"5", '5'},            {"6", '6'},
    {"7", '7'},            {"8", '8'},            {"9", '9'},
};

constexpr int kKeyCodes = 256;  // virtual-key codes are bytes

// Takes digits only, with no sign or spaces. The limit of nine digits keeps the value at 999999999
// or less, which fits an int, so stoi cannot throw. On failure `value` is left as it was.
bool ParseNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::stoi(text);
    return true;
}

// The error texts in ParseMessages spell out these limits as numbers, so a change here needs one
// there too.
constexpr int kScreenWidth = 176, kScreenHeight = 220;
constexpr int kMostNotches = 100;

// The pointer lines: the messages each sends, at the point given.
struct PointerLine {
    const char* name;
    std::vector<std::pair<UINT, WPARAM>> messages;
};
// Messages of one line go out in this order within a single pass. A line with a range sends them
// again at each of its passes: "5-7 Tap 10 20" taps three times.
const PointerLine kPointerLines[] = {
    {"Tap", {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}}},
    {"Press", {{WM_LBUTTONDOWN, MK_LBUTTON}}},
    {"Drag", {{WM_MOUSEMOVE, MK_LBUTTON}}},
    {"Release", {{WM_LBUTTONUP, 0}}},
    {"RightTap", {{WM_RBUTTONDOWN, MK_RBUTTON}, {WM_RBUTTONUP, 0}}},
    {"RightPress", {{WM_RBUTTONDOWN, MK_RBUTTON}}},
    {"RightDrag", {{WM_MOUSEMOVE, MK_RBUTTON}}},
    {"RightRelease", {{WM_RBUTTONUP, 0}}},
    {"MiddleTap", {{WM_MBUTTONDOWN, 0}}},
    {"Hover", {{WM_MOUSEMOVE, 0}}},
};

// Wants exactly two more words; a third makes the line malformed. The column goes in the low word
// and the row in the high word, so "10 20" gives 20 * 65536 + 10 = 1310730.
bool ParsePoint(std::istringstream& words, LPARAM& point) {
    std::string x, y, more;
    int column = 0, row = 0;
    if (!(words >> x >> y) || (words >> more) || !ParseNumber(x, column) || !ParseNumber(y, row)) return false;
    if (column >= kScreenWidth || row >= kScreenHeight) return false;
    point = MAKELPARAM(column, row);
    return true;
}

// A line of messages rather than keys; false with the reason when it is malformed.
// `handled` tells whether the line's first word names messages at all.
bool ParseMessages(const std::string& word, std::istringstream& words, const std::string& line,
                   KeyScriptEntry& entry, bool& handled, std::string& problem) {
    handled = true;
    for (const auto& pointer : kPointerLines) {
        if (word != pointer.name) continue;
        LPARAM point = 0;
        if (!ParsePoint(words, point)) {
            problem = word + " needs X from 0 to 175 and Y from 0 to 219";
            return false;
        }
        for (auto [message, buttons] : pointer.messages) entry.messages.push_back({message, buttons, point});
        return true;
    }
    if (word == "Wheel") {
        std::string notches;
        LPARAM point = 0;
        words >> notches;
        bool up = notches.empty() || notches[0] != '-';  // no count at all is refused below, not cut
        int count = 0;
        // The count is checked before ParsePoint reads on from the words after it. A lone "-"
        // leaves an empty number and is refused, as is 0.
        if (!ParseNumber(up ? notches : notches.substr(1), count) || count == 0 || count > kMostNotches ||
            !ParsePoint(words, point)) {
            problem = "Wheel needs N notches (1 to 100, or -1 to -100) then X and Y";
            return false;
        }
        // The turn travels in the high word of the WPARAM. With a WHEEL_DELTA of 120, "-3" gives
        // -360, and the limit of 100 notches gives 12000, which still fits a signed 16-bit word.
        int delta = (up ? count : -count) * WHEEL_DELTA;
        entry.messages.push_back({WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(0, delta)), point});
        return true;
    }
    if (word == "Command") {
        std::string name, more;
        words >> name;
        // A known name followed by another word is refused as well, because the match also
        // requires the line to end there.
        for (const auto& named : kHostCommands)
            if (name == named.name && !(words >> more)) {
                entry.messages.push_back({WM_COMMAND, named.command, 0});
                return true;
            }
        problem = "Command needs one of Undo Redo Copy Paste TestPlay Check, not '" + name + "'";
        return false;
    }
    if (word == "Type") {
        // Skips the word and the one character after it, so further spaces belong to the text. In
        // "12 Type a b" the word is at 3 and the text starts at 8. The range before it holds only
        // digits and a dash, so the first "Type" found is the right one.
        size_t at = line.find("Type") + 5;
        std::string text = at < line.size() ? line.substr(at) : "";
        if (!text.empty() && text.back() == '\r') text.pop_back();  // spaces typed count, to the line's end
        if (text.empty()) {
            problem = "Type needs text";
            return false;
        }
        for (unsigned char c : text) {
            if (c < ' ' || c > '~') {
                problem = "Type takes printable ASCII only";
                return false;
            }
            // One message per character, all sent in the same pass. If a later character is
            // refused, the caller drops the whole entry.
            entry.messages.push_back({WM_CHAR, c, 0});
        }
        return true;
    }
    // Not an error: the caller reads the line again as key names.
    handled = false;
    return true;
}
}  // namespace

const char* KeyName(int virtualKey) {
    for (const auto& key : kKeys)
        if (key.code == virtualKey) return key.name;
    return nullptr;
}

// The match is exact, with regard to case: "Up" is a key, "up" gives -1.
int KeyFromName(const std::string& name) {
    for (const auto& key : kKeys)
        if (name == key.name) return key.code;
    return -1;
}

const std::vector<int>& PhoneKeys() {
    static const std::vector<int> keys = [] {
        std::vector<int> all;
        for (const auto& key : kKeys) all.push_back(key.code);
        return all;
    }();
    return keys;
}

// Finds the first span that starts after the pass; the one before it is in force. With spans
// starting at 10 and 13, pass 12 uses the first, and pass 9 comes before them all and holds
// nothing. The spans must be in order of `first`, as Spans makes them.
std::vector<int> KeyScript::KeysAt(int pass) const {
    auto after = std::upper_bound(spans.begin(), spans.end(), pass, [](int p, const Span& span) { return p < span.first; });
    return after == spans.begin() ? std::vector<int>{} : std::prev(after)->keys;
}

std::vector<ScriptMessage> KeyScript::MessagesAt(int pass) const {
    auto after = std::upper_bound(spans.begin(), spans.end(), pass, [](int p, const Span& span) { return p < span.first; });
    std::vector<ScriptMessage> messages;
    if (after == spans.begin()) return messages;
    // Senders are indexes into `entries`, kept in rising order, so messages of overlapping lines
    // go out in script order. Reordering or removing entries would make the spans point at the
    // wrong ones.
    for (size_t sender : std::prev(after)->senders)
        messages.insert(messages.end(), entries[sender].messages.begin(), entries[sender].messages.end());
    return messages;
}

namespace {
// Adds the value to a sorted list, or takes it out.
template <typename Value>
void Mark(std::vector<Value>& sorted, Value value, bool in) {
    // The list stays sorted and without duplicates, which lets Spans compare two states with a
    // plain !=. Marking a value that is already in the wanted state changes nothing.
    auto at = std::lower_bound(sorted.begin(), sorted.end(), value);
    bool listed = at != sorted.end() && *at == value;
    if (in && !listed) sorted.insert(at, value);
    if (!in && listed) sorted.erase(at);
}

// The spans of an entry list: each entry's keys go down at its first pass and
// up after its last, its messages are sent over the same passes, and a span
// begins wherever that changes.
std::vector<KeyScript::Span> Spans(const std::vector<KeyScriptEntry>& entries) {
    constexpr int kNoKey = -1;
    struct Change {
        int pass;  // passes have at most nine digits: the one after the last still fits
        int key;   // kNoKey for a change of the entry's messages
        size_t entry;
        int by;
    };
    // Each entry becomes a start and an end, and the sweep below applies them pass by pass. "10-12
    // Up" with "12 Left" gives spans at 10 (Up), 12 (Up and Left) and 13 (nothing).
    std::vector<Change> changes;
    for (size_t i = 0; i < entries.size(); i++) {
        const KeyScriptEntry& entry = entries[i];
        for (int key : entry.keys) {
            changes.push_back({entry.first, key, i, 1});
            changes.push_back({entry.last + 1, key, i, -1});
        }
        if (!entry.messages.empty()) {
            changes.push_back({entry.first, kNoKey, i, 1});
            changes.push_back({entry.last + 1, kNoKey, i, -1});
        }
    }
    // The order within one pass does not matter: a span is made only after all changes of that
    // pass are applied.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.pass < b.pass; });
    std::vector<KeyScript::Span> spans;
    // Counting lets entries overlap: with "1-5 Up" and "3-8 Up" the count is 2 from pass 3, 1 from
    // pass 6, and the key goes up only at 9.
    std::vector<int> heldBy(kKeyCodes, 0);  // entries holding each key at the pass swept to
    KeyScript::Span now{};
    for (size_t i = 0; i < changes.size();) {
        now.first = changes[i].pass;
        for (; i < changes.size() && changes[i].pass == now.first; i++) {
            const Change& change = changes[i];
            if (change.key == kNoKey) {
                Mark(now.senders, change.entry, change.by > 0);
                continue;
            }
            heldBy[change.key] += change.by;
            Mark(now.keys, change.key, heldBy[change.key] > 0);
        }
        // Skips a pass where the changes cancel out: "1-3 Up" then "4-6 Up" is one span, with no
        // release between them.
        if (spans.empty() || spans.back().keys != now.keys || spans.back().senders != now.senders) spans.push_back(now);
    }
    return spans;
}
}  // namespace

// Adds the text's entries to those already in `script`, then rebuilds the spans over all of them.
// At the first bad line it returns false with the line number in `error`, and the spans are not
// rebuilt.
bool ParseKeyScript(const std::string& text, KeyScript& script, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        // The comment is cut off before anything else is read, so a Type line cannot contain '#'.
        // Lines left blank are skipped but still counted.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string range;
        if (!(words >> range)) continue;
        KeyScriptEntry entry{};
        size_t dash = range.find('-');
        // A single pass is a range of one: the comma expression copies `first` into `last` and
        // yields true. "12-10" is refused, and so is "-5", whose first number is empty.
        bool ok = dash == std::string::npos
                      ? ParseNumber(range, entry.first) && ((entry.last = entry.first), true)
                      : ParseNumber(range.substr(0, dash), entry.first) &&
                            ParseNumber(range.substr(dash + 1), entry.last) && entry.first <= entry.last;
        if (!ok) {
            error = "line " + std::to_string(number) + ": bad pass or range '" + range + "'";
            return false;
        }
        std::string name;
        // Remembers the place after the range, since the next word may name a message or be the
        // first key.
        std::streampos start = words.tellg();
        std::string first;
        words >> first;
        bool handled = false;
        std::string problem;
        if (!ParseMessages(first, words, line, entry, handled, problem)) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        if (handled) {
            script.entries.push_back(entry);
            continue;
        }
        // Reading that word may have reached the end of the line. The state is cleared before
        // going back, so that the word is read again as a key.
        words.clear();
        words.seekg(start);
        while (words >> name) {
            int code = KeyFromName(name);
            if (code < 0) {
                error = "line " + std::to_string(number) + ": unknown key '" + name + "'";
                return false;
            }
            entry.keys.push_back(code);
        }
        // Reached by a line that holds a pass or range and nothing else.
        if (entry.keys.empty()) {
            error = "line " + std::to_string(number) + ": no keys";
            return false;
        }
        script.entries.push_back(entry);
    }
    // Built once all entries are in, since the spans refer to them by index.
    script.spans = Spans(script.entries);
    return true;
}
