#!/usr/bin/env python3
# sparse_hash.py IMAGE: a SHA-256 of an image's size, of where its data lies
# and of that data, read without going through the zeros of its holes: a
# stick of several GiB is mostly a hole, whose plain hash takes minutes.
import hashlib
import os
import sys

h = hashlib.sha256()
with open(sys.argv[1], 'rb') as f:
    fd = f.fileno()
    size = os.fstat(fd).st_size
    h.update(b'%d;' % size)
    pos = 0
    while pos < size:
        try:
            data = os.lseek(fd, pos, os.SEEK_DATA)
        except OSError:  # only a hole is left
            break
        hole = os.lseek(fd, data, os.SEEK_HOLE)
        h.update(b'%d-%d;' % (data, hole))
        f.seek(data)
        left = hole - data
        while left:
            chunk = f.read(min(left, 1 << 20))
            if not chunk:
                break
            h.update(chunk)
            left -= len(chunk)
        pos = hole
print(h.hexdigest())
