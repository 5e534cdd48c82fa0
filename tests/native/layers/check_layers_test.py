#!/usr/bin/env python3
"""The layer check over small trees: a planted include that reaches a part
above (or outside every part) is named with its file and line, and only
such an include.

    check_layers_test.py CHECK_LAYERS_PY
"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = None

# The table as cmake/Layers.cmake writes it: every part a part sees.
TABLE = """\
interfaces:
kit/core:
Ombrel/core: interfaces kit/core
Ombrel/controls: Ombrel/core interfaces kit/core
Ombrel/main: Ombrel/controls Ombrel/core interfaces kit/core
"""

# Headers every tree holds.
HEADERS = [
    'interfaces/TvTypes.h',
    'kit/core/BkTypes.h',
    'Ombrel/core/scan/FoundRecords.h',
    'Ombrel/core/results/FileListRules.h',
    'Ombrel/controls/CListViewCtrlEx.h',
    'Ombrel/main/ProgressState.h',
    'tests/wine/WineTestHelpers.h',
]

# One source file planted into the tree, and the faults the check prints.
CASES = [
    ('IncludesThatLookDownPass', 'Ombrel/controls/CCheckTree.cpp',
     '#include <windows.h>\n#include <vector>\n#include "CListViewCtrlEx.h"\n'
     '#include "FoundRecords.h"\n#include "TvTypes.h"\n#include "BkTypes.h"\n', []),
    ('RelativePathWithinThePartPasses', 'Ombrel/core/scan/ScanRun.cpp',
     '#include "../results/FileListRules.h"\n#include "../../../interfaces/TvTypes.h"\n', []),
    ('RelativePathToAPartAboveIsNamed', 'Ombrel/controls/CCheckTree.cpp',
     '#include <vector>\n#include "../main/ProgressState.h"\n',
     ['Ombrel/controls/CCheckTree.cpp:2: includes "../main/ProgressState.h" '
      '(Ombrel/main/ProgressState.h), which Ombrel/controls may not see']),
    ('NameAloneOfAHeaderAboveIsNamed', 'Ombrel/core/scan/ScanRun.h',
     '#pragma once\n\n  #  include   "CListViewCtrlEx.h"\n',
     ['Ombrel/core/scan/ScanRun.h:3: includes "CListViewCtrlEx.h" '
      '(Ombrel/controls/CListViewCtrlEx.h), which Ombrel/core may not see']),
    ('AngleBracketsThroughAnIncludeFolderAreNamed', 'Ombrel/controls/CCheckTree.h',
     '#include <../main/ProgressState.h>\n',
     ['Ombrel/controls/CCheckTree.h:1: includes "../main/ProgressState.h" '
      '(Ombrel/main/ProgressState.h), which Ombrel/controls may not see']),
    ('APartBesideIsNamed', 'kit/core/BkItem.h',
     '#include "../../interfaces/TvTypes.h"\n',
     ['kit/core/BkItem.h:1: includes "../../interfaces/TvTypes.h" '
      '(interfaces/TvTypes.h), which kit/core may not see']),
    ('AFileOutsideEveryPartIsNamed', 'Ombrel/main/CMainDlg.cpp',
     '#include "ProgressState.h"\n#include "../../tests/wine/WineTestHelpers.h"\n',
     ['Ombrel/main/CMainDlg.cpp:2: includes "../../tests/wine/WineTestHelpers.h" '
      '(tests/wine/WineTestHelpers.h), which lies outside every part']),
]


def run_check(root, table_text):
    table = os.path.join(root, 'layers.txt')
    with open(table, 'w', encoding='utf-8') as f:
        f.write(table_text)
    return subprocess.run([sys.executable, CHECKER, root, table],
                          capture_output=True, text=True)


def plant(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)


class LayerCheck(unittest.TestCase):
    def test_planted_includes(self):
        for name, path, text, faults in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                plant(root, {header: '#pragma once\n' for header in HEADERS})
                plant(root, {path: text})
                done = run_check(root, TABLE)
                printed = [line for line in done.stdout.splitlines() if ': includes ' in line]
                self.assertEqual(printed, faults, done.stdout + done.stderr)
                self.assertEqual(done.returncode, 1 if faults else 0, done.stdout + done.stderr)

    def test_table_naming_a_part_without_a_row_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {header: '#pragma once\n' for header in HEADERS})
            done = run_check(root, 'Ombrel/core: interfaces\n')
            self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
            self.assertIn('interfaces, which has no row', done.stderr)


if __name__ == '__main__':
    CHECKER = sys.argv.pop(1)
    unittest.main()
