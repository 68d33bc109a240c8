#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""moxtrel-sheet draws each level whole: a room of spheres in the far corner
of a level of the whole grid shows in its box, where a drawing of the opening
screen would leave it out; a bad level is named and ends with 1.

    level_sheet_test.py MOXTREL_SHEET
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

BOX, GAP, COLUMNS = 352, 6, 5


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB PNG."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, prior = zlib.decompress(idat), width * 3, [], bytearray(width * 3)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            a = row[x - 3] if x >= 3 else 0
            b, c = prior[x], prior[x - 3] if x >= 3 else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(row[x:x + 3]) for x in range(0, stride, 3)])
        prior = row
    return width, height, rows


def level(path, name, rows):
    with open(path, "w") as f:
        f.write(f"RuffFormat\n10\nThe Moxtrel developers\n{name}\n{len(rows[0])}\n{len(rows)}\n" + "\n".join(rows) + "\n")


def main():
    sheet_tool = sys.argv[1]
    work = tempfile.mkdtemp()
    width, height = 150, 150
    grid = [[" "] * width for _ in range(height)]
    grid[1][1] = "S"
    for y in range(height - 21, height - 1):
        for x in range(width - 21, width - 1):
            grid[y][x] = "2"
    big = os.path.join(work, "big.lev")
    level(big, "Far Corner", ["".join(row) for row in grid])
    small = os.path.join(work, "small.lev")
    # As shipped levels are, it leaves the first column and row, which the game never draws, empty.
    level(small, "Small", [" " * 23, " " + "W" * 22, " WS" + " " * 19 + "W", " " + "W" * 22])
    out = os.path.join(work, "sheet.png")
    subprocess.run([sheet_tool, out, big, small], check=True)
    w, h, rows = read_png(out)
    assert w == 2 * (BOX + 2 * GAP), f"sheet {w} wide for two levels"
    # The spheres fill the last seventh of the box each way: its far corner is blue.
    y, x = GAP + BOX - BOX // 14, GAP + BOX - BOX // 14
    r, g, b = rows[y][x]
    assert b > 2 * r and b > 60, f"no spheres in the big level's far corner: {rows[y][x]}"
    # The small level fills its box's width, enlarged twice by whole pixels.
    left = BOX + 2 * GAP + GAP
    middle = [rows[GAP + BOX // 2 - 12][x] for x in range(left, left + BOX)]
    assert middle[0] == middle[15] and middle[-1] != (33, 32, 33) and middle[0] != (33, 32, 33), \
        "the small level does not fill its box"

    missing = os.path.join(work, "missing.lev")
    bad = subprocess.run([sheet_tool, out, missing], capture_output=True, text=True)
    assert bad.returncode == 1 and missing in bad.stderr, f"a missing level: {bad.returncode} {bad.stderr}"
    usage = subprocess.run([sheet_tool], capture_output=True, text=True)
    assert usage.returncode == 2 and "usage" in usage.stderr
    print("level sheet draws whole levels")


if __name__ == "__main__":
    main()
