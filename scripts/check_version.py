#!/usr/bin/env python3
"""Checks that every file of the source tree that shows dravel's version shows the one version of
CMakeLists.txt (`project(dravel VERSION x.y.z ...)`), from which the build names the package and the
zip: the manual pages' title lines, the README's package and zip names, and any other
"dravel x.y.z", "dravel_x.y.z" or "dravel-x.y.z".

  scripts/check_version.py [ROOT]

Exits 1 with one line per place that shows another version.
"""
import os
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROJECT = re.compile(r"^project\(dravel\s+VERSION\s+(\d+\.\d+\.\d+)\b", re.M)
SHOWN = re.compile(r"\bdravel[ _-](\d+\.\d+\.\d+)(?!\.?\d)")


def project_version(root):
    found = PROJECT.search((root / "CMakeLists.txt").read_text())
    if not found:
        raise SystemExit("check_version: no project(dravel VERSION x.y.z) in CMakeLists.txt")
    return found.group(1)


def source_files(root):
    """Every file of the tree but the build trees and hidden folders (.git among them)."""
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith((".", "build")))
        for name in sorted(files):
            yield Path(folder) / name


def check(root):
    root = Path(root)
    version = project_version(root)
    problems = []
    for path in source_files(root):
        try:
            text = path.read_text()
        except (UnicodeDecodeError, OSError):
            continue  # not text
        for number, line in enumerate(text.splitlines(), 1):
            for shown in SHOWN.findall(line):
                if shown != version:
                    problems.append(f"{path.relative_to(root)}:{number}: shows {shown}, the project is {version}")
    return problems


def main(argv):
    problems = check(argv[1] if len(argv) > 1 else ROOT)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
