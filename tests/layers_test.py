#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layers hold: every quoted include of every source is read against the
table in layers.txt, and no two files include each other in a circle.
Usage: layers_test.py SOURCE_DIR"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE = re.compile(r'\.(cpp|h)$')


def read_table(path):
    table = {}
    with open(path) as lines:
        for line in lines:
            line = line.split('#', 1)[0].split()
            if line:
                table[line[0]] = set(line[1:])
    return table


def folder_of(path, table):
    """The longest folder of the table that holds path, or None."""
    folder = os.path.dirname(path)
    while folder and folder not in table:
        folder = os.path.dirname(folder)
    return folder or None


def sources(root):
    """Every source of the tree, build folders left out."""
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders if not s.startswith(('.', 'build')))
        for name in sorted(names):
            if SOURCE.search(name):
                yield os.path.relpath(os.path.join(folder, name), root)


def find_circle(graph):
    """A list of files that include each other round in a circle, or None."""
    state = {}  # 1 while on the path being walked, 2 once done

    def walk(node, path):
        state[node] = 1
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                circle = walk(nxt, path)
                if circle:
                    return circle
        path.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            circle = walk(node, [])
            if circle:
                return circle
    return None


def main():
    root = sys.argv[1]
    table = read_table(os.path.join(root, 'tests', 'layers.txt'))
    problems = []
    graph = {}
    for path in sources(root):
        folder = folder_of(path, table)
        if folder is None:
            problems.append(f'{path}: lies in no folder of the layers')
            continue
        with open(os.path.join(root, path), encoding='utf-8') as source:
            text = source.read()
        for included in INCLUDE.findall(text):
            target = folder_of(included, table)
            if target is None:
                problems.append(f'{path}: "{included}" names no folder of the layers')
            elif target != folder and target not in table[folder]:
                problems.append(f'{path}: {folder}/ may not include {target}/ ("{included}")')
            elif os.path.exists(os.path.join(root, included)):
                graph.setdefault(path, set()).add(included)
    circle = find_circle(graph)
    if circle:
        problems.append('files include each other in a circle: ' + ' -> '.join(circle))
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f'layers hold: {len(graph)} sources read against {len(table)} folders')
    return 0


if __name__ == '__main__':
    sys.exit(main())
