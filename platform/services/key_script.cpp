#include "platform/services/key_script.h"

#include <algorithm>
#include <cctype>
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
    std::vector<int> keys;
    for (const auto& entry : entries)
        if (pass >= entry.first && pass <= entry.last) keys.insert(keys.end(), entry.keys.begin(), entry.keys.end());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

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
    return true;
}
