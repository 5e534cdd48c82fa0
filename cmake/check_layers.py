#!/usr/bin/env python3
"""Holds every include of every part of the tree to the layer table.

    check_layers.py ROOT TABLE

TABLE is the file that cmake/Layers.cmake writes: a line a part, its folder
(relative to ROOT), a colon and the parts it sees. Every file below a part is
read the way the preprocessor reads it (UTF-8 with or without a byte-order
mark, continuations joined, comments dropped, `%:` taken for `#`), whatever
its ending; only files in a language of their own (CMake, Python, Markdown,
shell), where `#` starts a comment, are left out, unless an include reaches
them. Each include (`#include`, `#include_next`, `#import`) and each
`__has_include` probe is found the way a compiler would find it: a quoted
name first beside the including file, then below the folders of the parts it
sees. A relative path that walks out of the part (`../main/X.h`) is followed
just the same. An include that lands in a part it may not see, or outside
every part, is named with its file and line; one found nowhere in the tree is
a system or third-party header and passes. An include whose name is not
written out in quotes or brackets (`#include HEADER`) cannot be checked and
is named too. Exit code 0 when every include looks down, 1 otherwise, 2 on a
bad table.
"""
import os
import re
import sys

# Files the compiler never reads, whose `#` lines are comments, not directives.
OTHER_LANGUAGE_NAMES = ('CMakeLists.txt',)
OTHER_LANGUAGE_SUFFIXES = ('.cmake', '.py', '.md', '.sh')

SPACE = ' \t\f\v'
RAW_PREFIXES = ('R', 'u8R', 'uR', 'UR', 'LR')
RAW_STRING = re.compile(r'"([^ ()\\\t\v\f\n]{0,16})\(')
# The spellings of an include, on a line where comments are already blanks.
DIRECTIVE = re.compile(r'[ \t\f\v]*(?:#|%:)[ \t\f\v]*(include_next|include|import)(?![\w$])')
HEADER_NAME = re.compile(r'[ \t\f\v]*(?:"([^"\n]*)"|<([^>\n]*)>)')
# Where a header name, not a string or a less-than, follows.
NAME_FOLLOWS = re.compile(
    r'(?:^[ \t\f\v]*(?:#|%:)[ \t\f\v]*(?:include_next|include|import)'
    r'|__has_include(?:_next)?[ \t\f\v]*\()[ \t\f\v]*$')
IS_DIRECTIVE = re.compile(r'[ \t\f\v]*(?:#|%:)')
# `defined(__has_include)` asks whether the probe exists and probes nothing.
PROBE = re.compile(r'(__has_include(?:_next)?)[ \t\f\v]*\(')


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


def spliced(text):
    """The text with every backslash-newline removed (g++ also takes spaces
    between the two), and the line each remaining character stood on."""
    chars, lines = [], []
    line, i, end = 1, 0, len(text)
    while i < end:
        c = text[i]
        if c == '\\':
            j = i + 1
            while j < end and text[j] in SPACE:
                j += 1
            if j < end and text[j] == '\n':
                line += 1
                i = j + 1
                continue
        chars.append(c)
        lines.append(line)
        if c == '\n':
            line += 1
        i += 1
    return ''.join(chars), lines


def logical_lines(text):
    """Yields each logical line as the preprocessor sees it: comments turned
    into a blank, a block comment's newlines not ending the line, literals
    kept whole. With each line comes the line every one of its characters
    stood on."""
    text, where = spliced(text.replace('\0', ' '))  # g++ takes a NUL for a blank
    out, out_lines = [], []
    i, end = 0, len(text)

    def emit(piece, at):
        out.append(piece)
        out_lines.extend([where[at]] * len(piece))

    def literal_end(start, quote):
        j = start + 1
        while j < end and text[j] != quote and text[j] != '\n':
            j += 2 if text[j] == '\\' and j + 1 < end and text[j + 1] != '\n' else 1
        return j + 1 if j < end and text[j] == quote else j

    while i < end:
        c = text[i]
        if c == '\n':
            yield ''.join(out), out_lines
            out, out_lines = [], []
            i += 1
        elif text.startswith('/*', i):
            close = text.find('*/', i + 2)
            emit(' ', i)
            i = end if close < 0 else close + 2
        elif text.startswith('//', i):
            close = text.find('\n', i)
            emit(' ', i)
            i = end if close < 0 else close
        elif c in '"<' and NAME_FOLLOWS.search(''.join(out)):
            # A header name: no escapes, no comments inside.
            close = text.find('>' if c == '<' else '"', i + 1)
            stop = text.find('\n', i)
            stop = end if stop < 0 else stop
            j = stop if close < 0 or close > stop else close + 1
            emit(text[i:j], i)
            i = j
        elif c in '"\'':
            j = literal_end(i, c)
            emit(text[i:j], i)
            i = j
        elif c.isalpha() or c in '_$' or ord(c) > 127:
            j = i + 1
            while j < end and (text[j].isalnum() or text[j] in '_$' or ord(text[j]) > 127):
                j += 1
            word = text[i:j]
            emit(word, i)
            i = j
            raw = RAW_STRING.match(text, i) if word in RAW_PREFIXES else None
            if raw:
                # Newlines and all, up to its own closing delimiter.
                close = text.find(')' + raw.group(1) + '"', raw.end())
                emit('""', i)
                i = end if close < 0 else close + len(raw.group(1)) + 2
        elif c.isdigit() or (c == '.' and i + 1 < end and text[i + 1].isdigit()):
            # A number, with digit separators that are no character literal.
            j = i + 1
            while j < end:
                if text[j] in 'eEpP' and j + 1 < end and text[j + 1] in '+-':
                    j += 2
                elif text[j] == "'" and j + 1 < end and (text[j + 1].isalnum() or text[j + 1] == '_'):
                    j += 2
                elif text[j].isalnum() or text[j] in '_.$':
                    j += 1
                else:
                    break
            emit(text[i:j], i)
            i = j
        else:
            emit(c, i)
            i += 1
    if out:
        yield ''.join(out), out_lines


def directives(text):
    """Yields (line, word, name, quoted, text) for each include and each
    `__has_include` probe in the text; name is None when no header name
    written in quotes or brackets follows."""
    for line, lines in logical_lines(text):
        if not IS_DIRECTIVE.match(line):
            continue
        shown = ' '.join(line.split())
        include = DIRECTIVE.match(line)
        if include:
            hash_at = len(line) - len(line.lstrip(SPACE))
            found = [(lines[hash_at], include)]
        else:
            found = [(lines[probe.start()], probe) for probe in PROBE.finditer(line)]
        for number, match in found:
            name = HEADER_NAME.match(line, match.end())
            quoted = bool(name) and name.group(1) is not None
            yield number, match.group(1), name and name.group(1 if quoted else 2), quoted, shown


def read_source(path):
    with open(path, encoding='utf-8-sig', errors='replace') as f:
        return f.read()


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


def first_file(bases, name, skip=None):
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name))
        if candidate != skip and os.path.isfile(candidate):
            return candidate
    return None


def in_other_language(file_name):
    return file_name in OTHER_LANGUAGE_NAMES or file_name.endswith(OTHER_LANGUAGE_SUFFIXES)


def check(root, sees):
    root = os.path.abspath(root)
    folders = {part: folders_below(root, part) for part in sees}
    search = {part: [d for p in [part] + sees[part] for d in folders[p]] for part in sees}
    elsewhere = {part: [d for p in sees if p not in [part] + sees[part] for d in folders[p]]
                 for part in sees}
    todo = []
    for part in sees:
        for source_dir in folders[part]:
            for file_name in sorted(os.listdir(source_dir)):
                source = os.path.join(source_dir, file_name)
                if os.path.isfile(source) and not in_other_language(file_name) \
                        and owner(root, sees, source) == part:  # a part folded inside checks its own
                    todo.append(source)
    seen = set(todo)
    faults = []
    while todo:
        source = todo.pop(0)
        part = owner(root, sees, source)
        visible = [part] + sees[part]
        where = os.path.relpath(source, root)
        for line, word, name, quoted, shown in directives(read_source(source)):
            kind = 'probes' if word.startswith('__') else 'includes'
            if name is None:
                faults.append((where, line, f'{kind} no quoted or bracketed name ({shown}), '
                                            'which cannot be checked'))
                continue
            # A quoted name is looked for beside the file first; the _next
            # forms go on past the file itself.
            bases = ([os.path.dirname(source)] if quoted else []) + search[part]
            skip = source if word.endswith('_next') else None
            target = first_file(bases, name, skip) or first_file(elsewhere[part], name, skip)
            if target is None:
                continue  # not ours: a system or third-party header
            target_part = owner(root, sees, target)
            if target_part is not None and target not in seen:
                seen.add(target)  # reached whatever its ending
                todo.append(target)
            if target_part in visible:
                continue
            reached = os.path.relpath(target, root)
            if target_part is None:
                why = 'which lies outside every part'
            else:
                why = f'which {part} may not see'
            faults.append((where, line, f'{kind} "{name}" ({reached}), {why}'))
    return [f'{where}:{line}: {what}' for where, line, what in sorted(faults)]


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
        print(f'{len(faults)} includes break the layer rule or cannot be checked '
              '(table: cmake/Layers.cmake)')
        return 1
    print(f'every include of {len(sees)} parts looks down')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
