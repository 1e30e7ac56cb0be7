#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""The copyright check on small trees: Debian's matching rules, and each fault it is there to
find shown by a one-line change to a tree it passes."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import copyright_check as check  # noqa: E402

# A tree the check passes: code, our own picture, a face from an emoji set in three sizes.
FILES = [
    "CMakeLists.txt",
    "src/main.cpp",
    "assets/pictures/cardback.jpg",
    "assets/pictures/large/cardback.jpg",
    "assets/pictures/src/01.svg",
    "assets/pictures/face01.gif",
    "assets/pictures/large/face01.png",
]

COPYRIGHT = """\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Dublo

Files: *
Copyright: 2026 The Dublo team
License: GPL-3.0-or-later

Files: assets/pictures/cardback.jpg assets/pictures/large/cardback.jpg
Copyright: 2026 The Dublo team
License: CC-BY-SA-4.0

Files: assets/pictures/src/01.svg assets/pictures/face01.gif
 assets/pictures/large/face01.png
Copyright: Microsoft Corporation
 2026 The Dublo team
License: MIT and CC-BY-SA-4.0

License: GPL-3.0-or-later
 The GPL.

License: CC-BY-SA-4.0
 The CC BY-SA.

License: MIT
 The MIT licence.
"""

CREDITS = """\
# Credits

## Pictures

| Source | Licence | Faces |
|---|---|---|
| Fluent Emoji | MIT ([LICENSES/MIT.txt](LICENSES/MIT.txt)) | 1 |
| Our own drawings | CC-BY-SA-4.0 | 2–3 (none yet) |

## Fonts
"""


def faults(copyright=COPYRIGHT, files=FILES, credits=CREDITS):
    return check.problems(check.read_copyright(copyright), files, credits)


class Matching(unittest.TestCase):
    def test_patterns(self):
        cases = [
            # pattern, path, matches
            ("*", "a/b/c.png", True),
            ("assets/*", "assets/pictures/large/face01.png", True),
            ("tests/*.png", "tests/screens/reference/board.png", True),
            ("assets/fonts/CherryBomb-Regular.*", "assets/fonts/CherryBomb-Regular.otf", True),
            ("face0?.gif", "face07.gif", True),
            ("face0?.gif", "face10.gif", False),
            ("face01.gif", "assets/pictures/face01.gif", False),  # from the top, not anywhere
            ("assets/pictures/face01.gif", "assets/pictures/face01.gif.orig", False),
            ("assets/pictures", "assets/pictures/face01.gif", False),  # a folder is no pattern
            ("a.b", "axb", False),  # a dot is a dot
            ("a\\*b", "a*b", True),
            ("a\\*b", "axb", False),
            ("a\\?b", "axb", False),
            ("a\\\\b", "a\\b", True),
        ]
        for pattern, path, matches in cases:
            with self.subTest(pattern=pattern, path=path):
                self.assertEqual(bool(check.pattern_regex(pattern).fullmatch(path)), matches)

    def test_the_last_paragraph_that_matches_holds(self):
        copyright = check.read_copyright(COPYRIGHT + """
Files: assets/*
Copyright: 2026 Someone else
License: MIT
""")
        self.assertEqual(check.governing(copyright, "src/main.cpp").value("License"),
                         "GPL-3.0-or-later")
        self.assertEqual(check.governing(copyright, "assets/pictures/face01.gif").value(
            "Copyright"), "2026 Someone else")

    def test_licence_names(self):
        self.assertEqual(check.licence_names("MIT and CC-BY-SA-4.0"), ["MIT", "CC-BY-SA-4.0"])
        self.assertEqual(check.licence_names("GPL-2+ with OpenSSL exception or MIT, BSD"),
                         ["GPL-2+", "MIT", "BSD"])

    def test_faces_of_the_credits(self):
        self.assertEqual(check.face_licences(CREDITS),
                         {1: "MIT", 2: "CC-BY-SA-4.0", 3: "CC-BY-SA-4.0"})


class Faults(unittest.TestCase):
    def test_the_tree_as_it_should_be_passes(self):
        self.assertEqual(faults(), [])

    def test_each_fault_is_found(self):
        cases = [
            # what, the copyright file, the files, the fault expected
            ("a large face left to the catch-all, as once in the game",
             COPYRIGHT.replace(" assets/pictures/large/face01.png\n", ""), FILES,
             "assets/pictures/large/face01.png: a picture, sound or font under the catch-all"),
            ("a new sound under no paragraph of its own", COPYRIGHT,
             FILES + ["tests/media/beep.WAV"], "tests/media/beep.WAV: a picture, sound"),
            ("a font under no paragraph of its own", COPYRIGHT,
             FILES + ["assets/fonts/New.otf"], "assets/fonts/New.otf: a picture, sound"),
            ("a paragraph whose file is gone", COPYRIGHT,
             [f for f in FILES if f != "assets/pictures/large/cardback.jpg"],
             "Files pattern 'assets/pictures/large/cardback.jpg' matches no file"),
            ("a licence with no text",
             COPYRIGHT.replace("License: MIT\n The MIT licence.\n", ""), FILES,
             "licence 'MIT' has no text"),
            ("a licence paragraph with no text, only the name",
             COPYRIGHT.replace("License: MIT\n The MIT licence.\n", "License: MIT\n"), FILES,
             "licence 'MIT' has no text"),
            ("a licence text nothing uses",
             COPYRIGHT + "\nLicense: Apache-2.0\n The Apache licence.\n", FILES,
             "License paragraph 'Apache-2.0' is not used"),
            ("the same licence twice",
             COPYRIGHT + "\nLicense: MIT\n The MIT licence.\n", FILES,
             "a second License paragraph 'MIT'"),
            ("a large face under a paragraph of its own that says other than its small one",
             COPYRIGHT.replace(" assets/pictures/large/face01.png\n", "") + """
Files: assets/pictures/large/face01.png
Copyright: 2026 The Dublo team
License: CC-BY-SA-4.0
""", FILES, "assets/pictures/large/face01.png: its paragraph"),
            ("a face whose source says other than the credits",
             COPYRIGHT.replace("assets/pictures/src/01.svg ", "") + """
Files: assets/pictures/src/01.svg
Copyright: 2026 The Dublo team
License: CC-BY-SA-4.0
""", FILES, "assets/pictures/src/01.svg: CREDITS.md gives face 1 the licence MIT"),
            ("a face the credits do not name",
             COPYRIGHT.replace("Files: assets/pictures/cardback.jpg",
                               "Files: assets/pictures/face04.gif assets/pictures/cardback.jpg"),
             FILES + ["assets/pictures/face04.gif"], "CREDITS.md names no source for face 4"),
            ("a file no paragraph covers",
             COPYRIGHT.replace("Files: *\n", "Files: src/* CMakeLists.txt\n"),
             FILES + ["README.md"], "README.md: no Files paragraph covers it"),
        ]
        for what, copyright, files, expected in cases:
            with self.subTest(what):
                found = faults(copyright, files)
                self.assertTrue(any(expected in line for line in found), found)

    def test_the_credits_without_a_table_of_faces_are_refused(self):
        with self.assertRaises(ValueError):
            faults(credits="# Credits\n\n## Pictures\n\nAll ours.\n")


class Files(unittest.TestCase):
    def test_an_unpacked_source_leaves_out_build_trees_and_package_builds(self):
        import tempfile
        with tempfile.TemporaryDirectory() as root:
            for path in ["src/main.cpp", "debian/control", "debian/tests/control",
                         "debian/dublo/usr/share/games/dublo/YES.wav",
                         "obj-x86_64-linux-gnu/CMakeCache.txt", "obj-x86_64-linux-gnu/a.png",
                         ".pc/applied-patches"]:
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                open(os.path.join(root, path), "w").close()
            self.assertEqual(check.source_files(root),
                             ["debian/control", "debian/tests/control", "src/main.cpp"])


if __name__ == "__main__":
    unittest.main()
