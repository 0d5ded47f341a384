#!/usr/bin/env python3
"""Fails on any #include that runs against the layer order.

Includes are by bare file name, so each one is resolved to the folder that holds a header
of that name; an include may name a header of its own layer or of a layer below it.
Usage: check_layers.py [SOURCE_DIR]
"""

import os
import re
import sys

# Bottom to top. Folders below a listed one belong to it (core/os/win32 is core/os).
LAYERS = [
    ["core/base"],
    ["core/os"],
    ["core/models"],
    ["core/settings"],
    ["core/api"],
    ["core/setup"],
    ["core/facade"],
    ["shell/log"],
    ["shell/window"],
    ["install", "uninstall", "update"],
]
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                return rank, folder
    return None, None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    sources = []
    headers = {}
    for folders in LAYERS:
        for folder in folders:
            for dirpath, _, files in os.walk(os.path.join(root, folder)):
                for name in files:
                    if name.endswith(SOURCE_SUFFIXES):
                        rel = os.path.relpath(os.path.join(dirpath, name), root)
                        sources.append(rel)
                        if name.endswith(".h"):
                            headers.setdefault(name, []).append(rel)
    wrong = []
    for rel in sorted(sources):
        rank, folder = layer_of(rel)
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match or os.path.basename(match.group(1)) not in headers:
                    continue
                for target in headers[os.path.basename(match.group(1))]:
                    target_rank, target_folder = layer_of(target)
                    if target_rank > rank or (target_rank == rank and target_folder != folder):
                        wrong.append(f"{rel}:{number}: includes {target} ({target_folder} is not below {folder})")
    for line in wrong:
        print(line)
    if wrong:
        print(f"{len(wrong)} include(s) against the layer order")
        return 1
    print(f"{len(sources)} files, every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
