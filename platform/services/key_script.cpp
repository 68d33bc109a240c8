#include "platform/services/key_script.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

#include "platform/api/winuser.h"

namespace {
struct NamedKey {
    const char* name;
    int code;
};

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

bool ParseNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::stoi(text);
    return true;
}
}  // namespace

const char* KeyName(int virtualKey) {
    for (const auto& key : kKeys)
        if (key.code == virtualKey) return key.name;
    return nullptr;
}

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

std::vector<int> KeyScript::KeysAt(int pass) const {
    auto after = std::upper_bound(spans.begin(), spans.end(), pass, [](int p, const Span& span) { return p < span.first; });
    return after == spans.begin() ? std::vector<int>{} : std::prev(after)->keys;
}

namespace {
// The spans of an entry list: each entry's keys go down at its first pass and
// up after its last, and a span begins wherever that changes what is down.
std::vector<KeyScript::Span> Spans(const std::vector<KeyScriptEntry>& entries) {
    struct Change {
        int pass, key, by;  // passes have at most nine digits: the one after the last still fits
    };
    std::vector<Change> changes;
    for (const auto& entry : entries)
        for (int key : entry.keys) {
            changes.push_back({entry.first, key, 1});
            changes.push_back({entry.last + 1, key, -1});
        }
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.pass < b.pass; });
    std::vector<KeyScript::Span> spans;
    std::vector<int> heldBy(kKeyCodes, 0);  // entries holding each key at the pass swept to
    std::vector<int> down;
    for (size_t i = 0; i < changes.size();) {
        int pass = changes[i].pass;
        for (; i < changes.size() && changes[i].pass == pass; i++) {
            int key = changes[i].key;
            heldBy[key] += changes[i].by;
            auto at = std::lower_bound(down.begin(), down.end(), key);
            bool listed = at != down.end() && *at == key;
            if (heldBy[key] > 0 && !listed) down.insert(at, key);
            if (heldBy[key] == 0 && listed) down.erase(at);
        }
        if (spans.empty() || spans.back().keys != down) spans.push_back({pass, down});
    }
    return spans;
}
}  // namespace

bool ParseKeyScript(const std::string& text, KeyScript& script, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string range;
        if (!(words >> range)) continue;
        KeyScriptEntry entry{};
        size_t dash = range.find('-');
        bool ok = dash == std::string::npos
                      ? ParseNumber(range, entry.first) && ((entry.last = entry.first), true)
                      : ParseNumber(range.substr(0, dash), entry.first) &&
                            ParseNumber(range.substr(dash + 1), entry.last) && entry.first <= entry.last;
        if (!ok) {
            error = "line " + std::to_string(number) + ": bad pass or range '" + range + "'";
            return false;
        }
        std::string name;
        while (words >> name) {
            int code = KeyFromName(name);
            if (code < 0) {
                error = "line " + std::to_string(number) + ": unknown key '" + name + "'";
                return false;
            }
            entry.keys.push_back(code);
        }
        if (entry.keys.empty()) {
            error = "line " + std::to_string(number) + ": no keys";
            return false;
        }
        script.entries.push_back(entry);
    }
    script.spans = Spans(script.entries);
    return true;
}
