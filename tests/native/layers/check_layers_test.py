#!/usr/bin/env python3
"""The layer check over small trees: a planted include that reaches a part
above (or outside every part), in whatever spelling the compiler takes, is
named with its file and line, and only such an include; the compiler itself
says which headers each planted case really opens.

    check_layers_test.py CHECK_LAYERS_PY CXX
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

CHECKER = None
COMPILER = None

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

# The back-arrow most cases plant: Ombrel/core names a header of the
# controls above it.
UP = '"CListViewCtrlEx.h"'
UP_FAULT = ('includes "CListViewCtrlEx.h" (Ombrel/controls/CListViewCtrlEx.h), '
            'which Ombrel/core may not see')
RUN = 'Ombrel/core/scan/ScanRun.cpp'


def up_at(*lines, path=RUN):
    return [f'{path}:{line}: {UP_FAULT}' for line in lines]


# Files planted into the tree (the first is the one a compiler is given),
# and the faults the check prints.
CASES = [
    ('IncludesThatLookDownPass', {'Ombrel/controls/CCheckTree.cpp':
     '#include <windows.h>\n#include <vector>\n#include "CListViewCtrlEx.h"\n'
     '#include "FoundRecords.h"\n#include "TvTypes.h"\n#include "BkTypes.h"\n'}, []),
    ('RelativePathWithinThePartPasses', {RUN:
     '#include "../results/FileListRules.h"\n#include "../../../interfaces/TvTypes.h"\n'}, []),
    ('RelativePathToAPartAboveIsNamed', {'Ombrel/controls/CCheckTree.cpp':
     '#include <vector>\n#include "../main/ProgressState.h"\n'},
     ['Ombrel/controls/CCheckTree.cpp:2: includes "../main/ProgressState.h" '
      '(Ombrel/main/ProgressState.h), which Ombrel/controls may not see']),
    ('NameAloneOfAHeaderAboveIsNamed', {'Ombrel/core/scan/ScanRun.h':
     '#pragma once\n\n  #  include   "CListViewCtrlEx.h"\n'},
     up_at(3, path='Ombrel/core/scan/ScanRun.h')),
    ('AngleBracketsThroughAnIncludeFolderAreNamed', {'Ombrel/controls/CCheckTree.h':
     '#include <../main//ProgressState.h>\n'},
     ['Ombrel/controls/CCheckTree.h:1: includes "../main//ProgressState.h" '
      '(Ombrel/main/ProgressState.h), which Ombrel/controls may not see']),
    ('APartBesideIsNamed', {'kit/core/BkItem.h':
     '#include "../../interfaces/TvTypes.h"\n'},
     ['kit/core/BkItem.h:1: includes "../../interfaces/TvTypes.h" '
      '(interfaces/TvTypes.h), which kit/core may not see']),
    ('AFileOutsideEveryPartIsNamed', {'Ombrel/main/CMainDlg.cpp':
     '#include "ProgressState.h"\n#include "../../tests/wine/WineTestHelpers.h"\n'},
     ['Ombrel/main/CMainDlg.cpp:2: includes "../../tests/wine/WineTestHelpers.h" '
      '(tests/wine/WineTestHelpers.h), which lies outside every part']),
    ('EveryBackArrowOfAFileIsNamed', {RUN:
     f'#include {UP}\n#include <vector>\n#include {UP}\n'
     '#include "../../main/ProgressState.h"\n'},
     up_at(1, 3) + [f'{RUN}:4: includes "../../main/ProgressState.h" '
                    '(Ombrel/main/ProgressState.h), which Ombrel/core may not see']),
    # Windows editors write these.
    ('AByteOrderMarkBeforeTheLine', {RUN: f'\ufeff#include {UP}\n'}, up_at(1)),
    ('WindowsLineEnds', {RUN: f'#pragma once\r\n#include {UP}\r\n'}, up_at(2)),
] + [
    # The header the source includes is read too, whatever its ending.
    (f'AHeaderEnding{ending or "InNothing"}IsRead',
     {RUN: f'#include "ScanSteps{ending}"\n', f'Ombrel/core/scan/ScanSteps{ending}':
      f'// steps\n#include {UP}\n'},
     up_at(2, path=f'Ombrel/core/scan/ScanSteps{ending}'))
    for ending in ('.inc', '.inl', '.ipp', '.hxx', '')
] + [
    ('AFileOfAnotherLanguageIsReadWhenIncluded', {RUN: '#include "steps.py"\n',
     'Ombrel/core/scan/steps.py': f'#include {UP}\n'}, up_at(1, path='Ombrel/core/scan/steps.py')),
    ('CommentsOfCMakeFilesAreNoIncludes', {'Ombrel/core/CMakeLists.txt':
     '# include the scan sources\n#include stays a comment here\n'}, []),
    # Comments, continuations and digraphs around the directive.
    ('ABlockCommentBeforeTheHash', {RUN: f'/* c */ #include {UP}\n'}, up_at(1)),
    ('ABlockCommentAfterTheHash', {RUN: f'# /* c */ include {UP}\n'}, up_at(1)),
    ('ABlockCommentBeforeTheName', {RUN: f'#include /* c */ {UP}\n'}, up_at(1)),
    ('ALineCommentAfterTheName', {RUN: f'#include {UP} // c\n'}, up_at(1)),
    ('CommentsInPlaceOfEveryBlank', {RUN: '#/**/include/**/"CListViewCtrlEx.h"//\n'}, up_at(1)),
    ('ABlockCommentOverLinesBeforeTheHash', {RUN: f'int a; /* a\n b */ #include {UP}\n'},
     []),  # the line began with code: no directive
    ('ABlockCommentEndingBeforeTheHash', {RUN: f'/* a\n b */ #include {UP}\n'}, up_at(2)),
    ('ABlockCommentOverLinesBeforeTheName', {RUN: f'#include /*\n*/ {UP}\n'}, up_at(1)),
    ('ABlockCommentOverLinesAfterTheHash', {RUN: f'# /* x\n */ include {UP}\n'}, up_at(1)),
    ('AContinuationBeforeTheName', {RUN: f'#include \\\n{UP}\n'}, up_at(1)),
    ('AContinuationInsideTheWord', {RUN: f'#inc\\\nlude {UP}\n'}, up_at(1)),
    ('AContinuationAfterTheHash', {RUN: f'#\\\ninclude {UP}\n'}, up_at(1)),
    ('AContinuationWithBlanksBeforeTheNewline', {RUN: f'#include \\ \t\n{UP}\n'}, up_at(1)),
    ('AContinuationBeforeTheHash', {RUN: f'\\\n#include {UP}\n'}, up_at(2)),
    ('TheDigraph', {RUN: f'%:include {UP}\n%: include {UP}\n'}, up_at(1, 2)),
    ('Import', {RUN: f'#import {UP}\n'}, up_at(1)),
    ('IncludeNextGoesOnPastTheFileItself', {RUN: '#include "ProgressState.h"\n',
     'Ombrel/core/ProgressState.h': '#pragma once\n#include_next "ProgressState.h"\n'},
     ['Ombrel/core/ProgressState.h:2: includes "ProgressState.h" (Ombrel/main/ProgressState.h), '
      'which Ombrel/core may not see']),
    ('IncludeInASkippedBlockIsStillNamed', {RUN: f'#if 0\n#include {UP}\n#endif\n'}, up_at(2)),
    # A name the check cannot see is refused.
    ('AMacroInclude', {RUN: f'#define HEADER {UP}\n#include HEADER\n'},
     [f'{RUN}:2: includes no quoted or bracketed name (#include HEADER), which cannot be checked']),
    ('AMacroIncludeBehindACommentAndADigraph', {RUN:
     '#define Q(x) #x\n%:/**/include_next Q(CListViewCtrlEx.h)\n'},
     [f'{RUN}:2: includes no quoted or bracketed name (%: include_next Q(CListViewCtrlEx.h)), '
      'which cannot be checked']),
    ('AnIncludeWithoutAName', {RUN: '#include\n'},
     [f'{RUN}:1: includes no quoted or bracketed name (#include), which cannot be checked']),
    # A probe for a header above makes the code depend on it.
    ('AProbeForAHeaderAbove', {RUN:
     '#if defined(__has_include) && __has_include("../../main/ProgressState.h")\n#endif\n'
     '#if __has_include(<vector>)\n#endif\n'},
     [f'{RUN}:1: probes "../../main/ProgressState.h" (Ombrel/main/ProgressState.h), '
      'which Ombrel/core may not see']),
    ('AProbeForAMacro', {RUN: '#if __has_include(HEADER)\n#endif\n'},
     [f'{RUN}:1: probes no quoted or bracketed name (#if __has_include(HEADER)), '
      'which cannot be checked']),
    # Text that only looks like an include.
    ('IncludesInCommentsAndLiteralsPass', {RUN:
     f'/*\n#include {UP}\n*/\n// a line comment goes on \\\n#include {UP}\n'
     'const char *s = "a\\\n#include <CListViewCtrlEx.h>";\n'
     f'const char *r = R"x(\n#include {UP}\n)x";\n'}, []),
    ('AnApostropheInADirectiveEndsWithTheLine', {RUN: f'#warning don\'t\n#include {UP}\n'},
     up_at(2)),
    ('ADigitSeparatorIsNoCharacter', {RUN: f'int n = 1\'000;\n#include {UP}\n'}, up_at(2)),
]

# Cases where the check is stricter than the compiler, which skips them.
COMPILER_SKIPS = {'IncludeInASkippedBlockIsStillNamed'}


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
        with open(full, 'w', encoding='utf-8', newline='') as f:
            f.write(text)


def plant_case(root, files):
    # Told apart by their text, which g++ compares for #pragma once.
    plant(root, {header: f'#pragma once\n// {header}\n' for header in HEADERS})
    plant(root, {'.system/windows.h': '#pragma once\n'})  # out of the check's sight
    plant(root, files)


def opened_by_compiler(root, source):
    """The files of the tree the compiler opens for SOURCE, every folder of
    the tree on its include path."""
    folders = [here for here, dirs, _ in os.walk(root)]
    done = subprocess.run([COMPILER, '-E', '-w', '-std=c++17', '-x', 'c++', source]
                          + [f'-I{folder}' for folder in sorted(folders)],
                          cwd=root, capture_output=True, text=True)
    opened = set()
    for marker in re.finditer(r'^# \d+ "([^"]+)"', done.stdout, re.M):
        path = os.path.relpath(os.path.realpath(os.path.join(root, marker.group(1))),
                               os.path.realpath(root))
        if os.path.isfile(os.path.join(root, path)) and not path.startswith(('..', '.system')):
            opened.add(path)  # the tree's own files; system headers are not
    return opened


def sees(path):
    """The parts the part of PATH sees, itself first; None outside every part."""
    rows = {part: below.split() for part, _, below in
            (line.partition(':') for line in TABLE.splitlines())}
    part = max((p for p in rows if path.startswith(p + '/')), key=len, default=None)
    return part and [part] + rows[part]


class LayerCheck(unittest.TestCase):
    def test_planted_includes(self):
        for name, files, faults in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                plant_case(root, files)
                done = run_check(root, TABLE)
                printed = [line for line in done.stdout.splitlines() if re.match(r'.+:\d+: ', line)]
                self.assertEqual(printed, faults, done.stdout + done.stderr)
                self.assertEqual(done.returncode, 1 if faults else 0, done.stdout + done.stderr)

    def test_the_compiler_opens_nothing_above_that_the_check_passes(self):
        # Each planted case run through the compiler itself: a header above
        # that it opens is named (or the line refused), and a header named
        # is one it opens.
        for name, files, faults in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                plant_case(root, files)
                source = next(iter(files))
                opened = opened_by_compiler(root, source)
                above = {path for path in opened if path != source and sees(path) is None
                         or sees(path) and sees(path)[0] not in sees(source)}
                named = set(re.findall(r': includes "[^"]*" \(([^)]*)\)', '\n'.join(faults)))
                if not any('no quoted or bracketed name' in fault for fault in faults):
                    self.assertLessEqual(above, named, opened)
                if name not in COMPILER_SKIPS:
                    self.assertLessEqual(named, opened)

    def test_table_naming_a_part_without_a_row_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {header: '#pragma once\n' for header in HEADERS})
            done = run_check(root, 'Ombrel/core: interfaces\n')
            self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
            self.assertIn('interfaces, which has no row', done.stderr)


if __name__ == '__main__':
    CHECKER = sys.argv.pop(1)
    COMPILER = sys.argv.pop(1)
    unittest.main()
