#!/usr/bin/env python3
"""Holds every include of every part of the tree to the layer table.

    check_layers.py ROOT TABLE

TABLE is the file that cmake/Layers.cmake writes: a line a part, its folder
(relative to ROOT), a colon and the parts it sees. Each #include of a source
or header below a part is found the way a compiler would find it: a quoted
name first beside the including file, then below the folders of the parts it
sees. A relative path that walks out of the part (`../main/X.h`) is followed
just the same. An include that lands in a part it may not see, or outside
every part, is named with its file and line; one found nowhere in the tree is
a system or third-party header and passes. Exit code 0 when every include
looks down, 1 otherwise, 2 on a bad table.
"""
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cc', '.cpp', '.inl', '.rc')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def read_table(path):
    sees = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            part, colon, below = line.partition(':')
            if not colon:
                raise ValueError(f'{path}:{number}: no colon in "{line}"')
            sees[part.strip()] = below.split()
    for part, below in sees.items():
        for other in below:
            if other not in sees:
                raise ValueError(f'{path}: {part} sees {other}, which has no row')
    return sees


def folders_below(root, part):
    """The part's folder and every folder below it, the part's own first."""
    top = os.path.join(root, part)
    found = []
    for here, dirs, _ in os.walk(top):
        dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
        found.append(here)
    return found


def owner(root, parts, path):
    """The part a file lies in: the longest folder that holds it, or None."""
    rel = os.path.relpath(path, root).replace(os.sep, '/')
    best = None
    for part in parts:
        if (rel + '/').startswith(part + '/') and (best is None or len(part) > len(best)):
            best = part
    return best


def first_file(bases, name):
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def check(root, sees):
    root = os.path.abspath(root)
    folders = {part: folders_below(root, part) for part in sees}
    faults = []
    for part in sees:
        visible = [part] + sees[part]
        search = [d for p in visible for d in folders[p]]
        elsewhere = [d for p in sees if p not in visible for d in folders[p]]
        for source_dir in folders[part]:
            for file_name in sorted(os.listdir(source_dir)):
                source = os.path.join(source_dir, file_name)
                if not file_name.endswith(SOURCE_SUFFIXES) or not os.path.isfile(source):
                    continue
                if owner(root, sees, source) != part:
                    continue  # a part folded inside this one checks its own
                with open(source, encoding='utf-8', errors='replace') as f:
                    for line_number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        quoted, name = match.group(1) == '"', match.group(2)
                        bases = ([source_dir] if quoted else []) + search
                        target = first_file(bases, name) or first_file(elsewhere, name)
                        if target is None:
                            continue  # not ours: a system or third-party header
                        target_part = owner(root, sees, target)
                        if target_part in visible:
                            continue
                        where = os.path.relpath(source, root)
                        reached = os.path.relpath(target, root)
                        if target_part is None:
                            why = 'which lies outside every part'
                        else:
                            why = f'which {part} may not see'
                        faults.append(f'{where}:{line_number}: includes "{name}" ({reached}), {why}')
    return faults


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        sees = read_table(argv[2])
    except (OSError, ValueError) as e:
        print(e, file=sys.stderr)
        return 2
    faults = check(argv[1], sees)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} includes break the layer rule (table: cmake/Layers.cmake)')
        return 1
    print(f'every include of {len(sees)} parts looks down')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
