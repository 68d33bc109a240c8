// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host/report.h"

#include <algorithm>
#include <cstdio>

#include "core/game_state.h"
#include "core/geometry.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/services/key_script.h"

namespace {
std::string Quote(const char* text) {
    std::string out = "\"";
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; c++) {
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += static_cast<char>(*c);
        } else if (*c < 0x20 || *c >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", *c);
            out += escaped;
        } else {
            out += static_cast<char>(*c);
        }
    }
    return out + "\"";
}

std::string List(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); i++) out += (i ? "," : "") + Quote(items[i].c_str());
    return out + "]";
}

// Adds one member to an open JSON object, telling from the last character whether a comma is due.
// The text must therefore already hold at least the opening brace, and the name goes in unescaped.
void Number(std::string& out, const char* name, int32_t value) {
    if (out.back() != '{') out += ',';
    out += "\"";
    out += name;
    out += "\":" + std::to_string(value);
}
}  // namespace

// Builds one JSON object without a line end, which is left to the caller. Pass and tick are
// written first, so each field after them gets its comma from Number.
std::string TraceLine(int pass, unsigned tick, const std::vector<int>& keys, const std::vector<std::string>& notices,
                      const std::vector<std::string>& sounds, const std::vector<std::string>& songs) {
    std::string line = "{\"pass\":" + std::to_string(pass) + ",\"tick\":" + std::to_string(tick);
// The key is the spelling of the Game member itself, so renaming a member also renames it in the
// trace.
#define TRACE_FIELD(name) Number(line, #name, Game.name);
    TRACE_FIELD(GameMode) TRACE_FIELD(TitlePage) TRACE_FIELD(MenuCursor) TRACE_FIELD(KeyLatch) TRACE_FIELD(Lives)
    TRACE_FIELD(LevelNumber) TRACE_FIELD(CurrentPack) TRACE_FIELD(PackCount) TRACE_FIELD(Levtop)
    TRACE_FIELD(levpaktot) TRACE_FIELD(PlayerX) TRACE_FIELD(PlayerY) TRACE_FIELD(SpheresTaken)
    TRACE_FIELD(SpheresTotal) TRACE_FIELD(ExitOpened) TRACE_FIELD(CameraX) TRACE_FIELD(CameraY)
    TRACE_FIELD(CameraFineX) TRACE_FIELD(CameraFineY) TRACE_FIELD(ViewSettled) TRACE_FIELD(MusicOn)
    TRACE_FIELD(MusicPlaying) TRACE_FIELD(Difficulty) TRACE_FIELD(EditorActive) TRACE_FIELD(EditorTile)
    TRACE_FIELD(JumpStart) TRACE_FIELD(FacingX) TRACE_FIELD(WaterCounter) TRACE_FIELD(MoverCount)
    TRACE_FIELD(QuitRequested)
#undef TRACE_FIELD
    if (!notices.empty()) line += ",\"notices\":" + List(notices);
    std::vector<std::string> names;
    // A key without a name still takes a place in the list, as "?", so the count of keys stays
    // right.
    for (int key : keys) names.emplace_back(KeyName(key) ? KeyName(key) : "?");
    line += ",\"keys\":" + List(names) + ",\"sounds\":" + List(sounds) + ",\"songs\":" + List(songs) + "}";
    return line;
}

// Writes the current Game as a single JSON object ending in a newline: numbers, texts, the grid as
// one string a row, then the movers as arrays of six numbers.
std::string StateJson() {
    std::string out = "{";
#define STATE_FIELD(name, initial) Number(out, #name, Game.name);
    GAMESTATE_NUMBERS(STATE_FIELD)
#undef STATE_FIELD
    out += ",\"LevelName\":" + Quote(Game.LevelName);
    out += ",\"LevelAuthor\":" + Quote(Game.LevelAuthor);
    out += ",\"PackName\":" + Quote(Game.PackName);
    out += ",\"PackFolder\":" + Quote(Game.PackFolder);
    out += ",\"LevelPath\":" + Quote(Game.LevelPath);
    out += ",\"Cells\":[";
    // The loops stay inside the grid whatever sizes the state holds; a negative height, for
    // instance, gives an empty Cells array.
    int32_t rows = std::clamp(Game.LevelHeight, 0, kGridRows), columns = std::clamp(Game.LevelWidth, 0, kGridWidth);
    for (int32_t y = 0; y < rows; y++) {
        std::string row;
        for (int32_t x = 0; x < columns; x++) {
            TileCode code = CellAt(x, y);
            const TileInfo* tile = FindTile(code);
            // Empty cells are settled before the tile's own character is considered, and a code
            // FindTile does not know shows as "?", so each cell keeps its column.
            row += code == TileEmpty ? ' ' : tile ? tile->fileChar : '?';
        }
        out += (y ? "," : "") + Quote(row.c_str());
    }
    out += "],\"Movers\":[";
    // Movers are counted from 1 up to and including MoverCount; slot 0 is not reported.
    for (int32_t i = 1; i <= std::clamp(Game.MoverCount, 0, kMaxMovers); i++) {
        const Mover& m = Game.Movers[i];
        // Six numbers of at most 11 characters, five commas, two brackets and the leading comma
        // make 74, so the longest record fits with its terminator.
        char record[96];
        std::snprintf(record, sizeof(record), "%s[%d,%d,%d,%d,%d,%d]", i > 1 ? "," : "", m.x, m.y, m.dx, m.dy, m.last,
                      m.kind);
        out += record;
    }
    return out + "]}\n";
}
