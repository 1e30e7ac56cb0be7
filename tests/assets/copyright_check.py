#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""Checks a copyright file in Debian's machine-readable format against the source tree.

The file says, paragraph by paragraph, whose every file is and under which licence. Debian
reads it as dpkg and lintian do: a Files pattern is a path from the top of the source, where
`*` stands for any characters, slashes included, and `?` for any one character (`\\*`, `\\?`
and `\\\\` for the characters themselves); the last paragraph that matches a file is the one
that holds for it.

Faults found:
- a picture, sound or font that falls to the catch-all paragraph `Files: *` (the game's code,
  GPL, the Dublo team) or to no paragraph: every such file, our own as well, is named by a
  paragraph of its own, so that one taken from elsewhere can't slip in under the catch-all;
- a file of any kind that no paragraph covers;
- a Files pattern that matches no file (a paragraph gone stale);
- a licence short name with no text (no stand-alone License paragraph with a body), a
  stand-alone License paragraph that nothing uses, or two of the same name;
- a large picture whose paragraph says other than its small one's (both are made from the
  same art: tools/make-pictures.sh);
- a card face whose source art, picture or large picture has a licence other than the one
  CREDITS.md gives that face in its table of sources.

Usage: copyright_check.py [--root DIR] [--credits FILE] COPYRIGHT
The files are those git tracks in DIR; without git (an unpacked source package), every file
under DIR but hidden ones, CMake build trees and a Debian package's build folders.
"""

import argparse
import os
import re
import subprocess
import sys
from dataclasses import dataclass, field

# Pictures, sounds and fonts, by the ending of their names.
ASSET_ENDINGS = (
    ".png", ".jpg", ".jpeg", ".gif", ".svg", ".svgz", ".bmp", ".ico", ".xpm", ".webp",
    ".tif", ".tiff", ".wav", ".ogg", ".oga", ".flac", ".mp3", ".opus",
    ".ttf", ".otf", ".ttc", ".woff", ".woff2", ".pfb", ".pcf",
)

# The folders of debian/ that are source; the others are made by a package's build.
DEBIAN_SOURCE_FOLDERS = {"source", "tests", "patches", "upstream"}


@dataclass
class Paragraph:
    line: int
    fields: dict = field(default_factory=dict)

    def value(self, name):
        return self.fields.get(name.lower(), ("", []))[0]

    def body(self, name):
        return self.fields.get(name.lower(), ("", []))[1]

    def has(self, name):
        return name.lower() in self.fields


def parse(text):
    """Paragraphs of a deb822 text: each field's first line and its continuation lines."""
    paragraphs = []
    current = None
    last = None
    for number, line in enumerate(text.splitlines(), start=1):
        if not line.strip():
            current = None
            continue
        if line[0] in " \t":
            if last is None:
                raise ValueError(f"line {number}: a continuation line with no field")
            last[1].append(line.strip())
            continue
        name, colon, value = line.partition(":")
        if not colon or not name or " " in name:
            raise ValueError(f"line {number}: not a field: {line!r}")
        if current is None:
            current = Paragraph(number)
            paragraphs.append(current)
        last = (value.strip(), [])
        current.fields[name.lower()] = last
    return paragraphs


def pattern_regex(pattern):
    """The regular expression of one Files pattern, matched against the whole path."""
    parts = []
    i = 0
    while i < len(pattern):
        c = pattern[i]
        if c == "\\" and i + 1 < len(pattern) and pattern[i + 1] in "*?\\":
            parts.append(re.escape(pattern[i + 1]))
            i += 2
            continue
        parts.append(".*" if c == "*" else "." if c == "?" else re.escape(c))
        i += 1
    return re.compile("".join(parts), re.DOTALL)


def licence_names(expression):
    """The short names in a License expression: "MIT and CC-BY-SA-4.0" → MIT, CC-BY-SA-4.0;
    an exception after "with" is part of its licence's text, not a name of its own."""
    names = []
    words = expression.replace(",", " ").split()
    skipping = False
    for word in words:
        lowered = word.lower()
        if lowered == "with":
            skipping = True
        elif skipping:
            skipping = lowered != "exception"
        elif lowered not in ("and", "or"):
            names.append(word)
    return names


@dataclass
class Copyright:
    files: list  # (Paragraph, [patterns], [regex])
    licences: dict  # short name → [Paragraph] of stand-alone License paragraphs


def read_copyright(text):
    paragraphs = parse(text)
    if not paragraphs or not paragraphs[0].has("Format"):
        raise ValueError("the first paragraph has no Format field")
    files = []
    licences = {}
    for paragraph in paragraphs[1:]:
        if paragraph.has("Files"):
            patterns = (paragraph.value("Files") + " " + " ".join(paragraph.body("Files"))).split()
            files.append((paragraph, patterns, [pattern_regex(p) for p in patterns]))
        elif paragraph.has("License"):
            licences.setdefault(paragraph.value("License"), []).append(paragraph)
    return Copyright(files, licences)


def governing(copyright, path):
    """The paragraph that holds for `path`: the last whose patterns match it."""
    found = None
    for paragraph, _, regexes in copyright.files:
        if any(regex.fullmatch(path) for regex in regexes):
            found = paragraph
    return found


def is_catch_all(paragraph):
    return paragraph.value("Files") == "*" and not paragraph.body("Files")


def said(paragraph):
    """Whose a file is and under which licence, as its paragraph says."""
    return (paragraph.value("Copyright"), tuple(paragraph.body("Copyright")),
            paragraph.value("License"))


def is_asset(path):
    return path.lower().endswith(ASSET_ENDINGS)


def face_licences(credits_text):
    """Face number → licence short name, from the table of sources under "## Pictures" in
    CREDITS.md (its columns Source, Licence, Faces; "1–3, 6" lists faces 1, 2, 3 and 6)."""
    section = re.search(r"^## Pictures\n(.*?)(?=^## |\Z)", credits_text, re.M | re.S)
    if not section:
        raise ValueError("CREDITS.md has no section '## Pictures'")
    tables = []
    previous = ""
    for line in section.group(1).splitlines():
        if line.startswith("|"):
            if not previous.startswith("|"):
                tables.append([])
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if not set("".join(cells)) <= set("-: "):
                tables[-1].append(cells)
        previous = line
    faces = {}
    for header, *rows in (table for table in tables if table):
        header = [cell.lower() for cell in header]
        if "licence" not in header or "faces" not in header:
            continue
        for cells in rows:
            licence = cells[header.index("licence")].split()[0]
            listed = re.sub(r"\(.*?\)", "", cells[header.index("faces")])
            for first, last in re.findall(r"(\d+)(?:\s*[–-]\s*(\d+))?", listed):
                for number in range(int(first), int(last or first) + 1):
                    if number in faces:
                        raise ValueError(f"CREDITS.md names face {number} in two rows")
                    faces[number] = licence
    if not faces:
        raise ValueError("CREDITS.md has no table of faces (columns Licence and Faces)")
    return faces


FACE_FILE = re.compile(r"assets/pictures/(?:src/(\d+)|face(\d+)|large/face(\d+))\.[a-z]+")


def problems(copyright, paths, credits_text=None):
    """Every fault of `copyright` for the source files `paths`, one line each; a file's
    first fault only."""
    found = []
    faulty = set()

    def fault(path, text):
        if path not in faulty:
            faulty.add(path)
            found.append(f"{path}: {text}")

    # Every file, and a picture, sound or font not only under the catch-all.
    holding = {}
    for path in paths:
        paragraph = governing(copyright, path)
        holding[path] = paragraph
        if paragraph is None:
            fault(path, "no Files paragraph covers it")
        elif is_asset(path) and is_catch_all(paragraph):
            fault(path, f"a picture, sound or font under the catch-all 'Files: *' (line "
                  f"{paragraph.line}); name it in the paragraph of its source, ours too")

    # Patterns that match nothing.
    for paragraph, patterns, regexes in copyright.files:
        for pattern, regex in zip(patterns, regexes):
            if not any(regex.fullmatch(path) for path in paths):
                found.append(f"line {paragraph.line}: Files pattern '{pattern}' matches no file")

    # Licence texts.
    used = set()
    for paragraph, _, _ in copyright.files:
        names = licence_names(paragraph.value("License"))
        if not names:
            found.append(f"line {paragraph.line}: a Files paragraph with no License")
        if not paragraph.has("Copyright"):
            found.append(f"line {paragraph.line}: a Files paragraph with no Copyright")
        if len(names) == 1 and paragraph.body("License"):
            continue  # its text is in the paragraph itself
        used.update(names)
    for name in sorted(used):
        standalone = copyright.licences.get(name, [])
        if not any(p.body("License") for p in standalone):
            found.append(f"licence '{name}' has no text: no stand-alone License paragraph")
    for name, standalone in sorted(copyright.licences.items()):
        if name not in used:
            found.append(f"line {standalone[0].line}: License paragraph '{name}' is not used")
        if len(standalone) > 1:
            found.append(f"line {standalone[1].line}: a second License paragraph '{name}'")

    # A large picture says what its small one says.
    small_by_stem = {}
    for path in paths:
        if path.startswith("assets/pictures/") and not path.startswith("assets/pictures/large/"):
            small_by_stem.setdefault(os.path.splitext(path)[0], path)
    for path in paths:
        if not (path.startswith("assets/pictures/large/") and is_asset(path)):
            continue
        stem = os.path.splitext(path.replace("/large/", "/", 1))[0]
        small = small_by_stem.get(stem)
        if small is None:
            fault(path, "a large picture with no small one")
            continue
        big, little = holding[path], holding[small]
        if big is not None and little is not None and said(big) != said(little):
            fault(path, f"its paragraph (line {big.line}) is not that of {small} (line "
                  f"{little.line}); both are made from the same art")

    # The faces' licences as CREDITS.md gives them.
    if credits_text is not None:
        faces = face_licences(credits_text)
        for path in paths:
            match = FACE_FILE.fullmatch(path)
            if not match or holding[path] is None:
                continue
            number = int(next(group for group in match.groups() if group))
            wanted = faces.get(number)
            names = licence_names(holding[path].value("License"))
            if wanted is None:
                fault(path, f"CREDITS.md names no source for face {number}")
            elif wanted not in names:
                fault(path, f"CREDITS.md gives face {number} the licence {wanted}, the "
                      f"paragraph at line {holding[path].line} says "
                      f"{holding[path].value('License')}")
    return found


def source_files(root):
    """The files git tracks in `root`; without git, the files of the tree as unpacked."""
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True,
                                capture_output=True).stdout
        top = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], check=True,
                             capture_output=True, text=True).stdout.strip()
        if os.path.realpath(top) == os.path.realpath(root):
            return sorted(p for p in listed.decode().split("\0") if p)
    except (OSError, subprocess.CalledProcessError):
        pass
    paths = []
    for folder, subfolders, names in os.walk(root):
        relative = os.path.relpath(folder, root)
        subfolders[:] = sorted(
            name for name in subfolders
            if not name.startswith(".")
            and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt"))
            and not (relative == "debian" and name not in DEBIAN_SOURCE_FOLDERS))
        for name in names:
            if not name.startswith("."):
                paths.append(os.path.normpath(os.path.join(relative, name)))
    return sorted(paths)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("copyright")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--credits", help="CREDITS.md, whose table of faces is checked too")
    options = parser.parse_args()
    with open(options.copyright, encoding="utf-8") as f:
        copyright = read_copyright(f.read())
    credits_text = None
    if options.credits:
        with open(options.credits, encoding="utf-8") as f:
            credits_text = f.read()
    paths = source_files(options.root)
    found = problems(copyright, paths, credits_text)
    for line in found:
        print(f"{options.copyright}: {line}")
    if found:
        print(f"{len(found)} faults in {options.copyright}")
        return 1
    print(f"{options.copyright}: {len(paths)} files, {len(copyright.files)} Files paragraphs, "
          "every file covered")
    return 0


if __name__ == "__main__":
    sys.exit(main())
