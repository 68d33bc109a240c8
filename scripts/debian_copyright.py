#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes debian/copyright in Debian's machine-readable format from the
REUSE data (each file's header or its .reuse/dep5 paragraph, as `reuse spdx`
reports them): one paragraph for the licence most of the tree has, then one
for each folder whose files all differ from it, and for each file that
differs in a folder of mixed licences.

    scripts/debian_copyright.py [OUTPUT]     (by default debian/copyright)
"""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COPYRIGHT_TAG = "SPDX-FileCopyright" "Text:"
# Licences whose text a Debian system keeps in /usr/share/common-licenses.
COMMON_LICENCES = {"GPL-3.0-or-later": "GPL-3", "CC0-1.0": "CC0-1.0"}
SUMMARIES = {
    "GPL-3.0-or-later": """This program is free software: you can redistribute it and/or modify
it under the terms of the GNU General Public License as published by
the Free Software Foundation, either version 3 of the License, or
(at your option) any later version.

This program is distributed in the hope that it will be useful,
but WITHOUT ANY WARRANTY; without even the implied warranty of
MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
GNU General Public License for more details.""",
    "CC0-1.0": """To the extent possible under law, the authors have dedicated all
copyright and related and neighboring rights to this work to the public
domain worldwide. This work is distributed without any warranty.""",
}


def reuse_data():
    """(path, (copyright, licence)) for every file, as reuse reads them."""
    spdx = subprocess.run(["reuse", "--root", ROOT, "spdx"], capture_output=True, text=True, check=True).stdout
    files, path, licences, copyrights = {}, None, [], []
    for line in spdx.splitlines() + ["FileName: "]:
        key, _, value = line.partition(": ")
        if key == "FileName":
            if path:
                files[path] = ("\n".join(sorted(set(copyrights))), " AND ".join(sorted(set(licences))))
            path, licences, copyrights = value.removeprefix("./"), [], []
        elif key == "LicenseInfoInFile":
            licences.append(value)
        elif key == "FileCopyrightText":
            text = value.removeprefix("<text>").removesuffix("</text>")
            copyrights += [c.strip().removeprefix(COPYRIGHT_TAG).strip() for c in text.splitlines() if c.strip()]
    return files


def paragraphs(files):
    """(pattern, terms) in the order Debian reads them: the last match wins."""
    def terms_under(folder):
        return {terms for path, terms in files.items() if path.startswith(folder)}

    def most_common(folder):
        counts = {}
        for path, terms in files.items():
            if path.startswith(folder):
                counts[terms] = counts.get(terms, 0) + 1
        return max(sorted(counts), key=counts.get)

    out = []

    def walk(folder, inherited):
        entries = sorted({path[len(folder):].split("/", 1)[0] for path in files if path.startswith(folder)})
        for entry in entries:
            path = folder + entry
            if path in files:
                if files[path] != inherited:
                    out.append((path, files[path]))
                continue
            under = terms_under(path + "/")
            if len(under) == 1:
                (terms,) = under
                if terms != inherited:
                    out.append((path + "/*", terms))
            else:
                walk(path + "/", inherited)

    root = most_common("")
    out.append(("*", root))
    walk("", root)
    return out


def licence_text(name):
    if name in COMMON_LICENCES:
        return (SUMMARIES[name] + "\n\nOn Debian systems, the complete text of this licence can be found in\n"
                f"/usr/share/common-licenses/{COMMON_LICENCES[name]}.")
    with open(os.path.join(ROOT, "LICENSES", name + ".txt"), encoding="utf-8") as text:
        return text.read().strip("\n")


def indented(text):
    return "\n".join(" " + line if line.strip() else " ." for line in text.splitlines())


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "debian", "copyright")
    files = reuse_data()
    unlicensed = sorted(path for path, (_, licence) in files.items() if not licence)
    if unlicensed:
        sys.exit("debian_copyright: no licence for " + ", ".join(unlicensed) + "; run scripts/add_licence_headers.sh")
    blocks = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
              "Upstream-Name: Moxtrel\n"
              "Comment: Written by scripts/debian_copyright.py from the REUSE data (SPDX headers and\n"
              " .reuse/dep5); run it again after a licence changes."]
    used = set()
    for pattern, (copyright, licence) in paragraphs(files):
        used.update(licence.split(" AND "))
        # Names are split at white space: a space in one is matched by "?".
        blocks.append(f"Files: {pattern.replace(' ', '?')}\nCopyright: {indented(copyright).lstrip()}\nLicense: {licence}")
    for name in sorted(used):
        blocks.append(f"License: {name}\n{indented(licence_text(name))}")
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n\n".join(blocks) + "\n")


if __name__ == "__main__":
    main()
