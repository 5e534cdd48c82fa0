#!/usr/bin/env python3
"""best-of-N wall time of a command, output discarded: timing.py N CMD..."""
import subprocess
import sys
import time

n = int(sys.argv[1])
best = None
for _ in range(n):
    t = time.perf_counter()
    subprocess.run(sys.argv[2:], check=True, stdout=subprocess.DEVNULL)
    t = time.perf_counter() - t
    best = t if best is None else min(best, t)
print(f'{best:.4f}')
