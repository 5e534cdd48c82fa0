#!/usr/bin/env python3
"""The file list's rows of the deleted files directly in a drive's root, as
tvdump prints them: rows.py DRIVE < tvdump output > texts (one row a line,
name, path, size text, date and first cluster separated by tabs)."""
import sys

drive = sys.argv[1]


def size_text(n):
    if n == 0:
        return 'N/A'
    if n < 1024:
        return f'{n:.2f} B'
    if n < 1048576:
        return f'{n / 1024:.2f} KB'
    return f'{n / 1048576:.2f} MB'


for line in sys.stdin:
    state, kind, size, cluster, date, path = line.rstrip('\n').split('\t')
    folder, _, name = path.rpartition('\\')
    if state == 'deleted' and kind == 'file' and folder == drive:
        print('\t'.join([name, path, size_text(int(size)), date, str(int(cluster))]))
