#!/usr/bin/env python3
"""Checks that the GUI module's guide (gui/README.md) says where things live as the code has them:
every name in its table of mechanisms is defined in the file it names (or in one of the files, where
a group of names is followed by several).

  scripts/check_guide.py [GUIDE]

Exits 1 with one line per name that is not where the guide says, or per table row it cannot read.
A definition is a function with its body, or a constant or variable with its value; a declaration
alone does not count.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GUIDE = ROOT / "gui" / "README.md"
TABLE_HEADING = "## Where each mechanism lives"

# A group in a cell: names in backquotes, then the files in parentheses.
GROUP = re.compile(r"((?:`\w+`(?:,\s*)?)+)\s*\(([^)]*)\)")
NAME = re.compile(r"`(\w+)`")


def table_rows(guide_text):
    """The cells of the mechanism table: (mechanism, home) for every row under its heading."""
    _, found, rest = guide_text.partition(TABLE_HEADING)
    if not found:
        raise SystemExit(f"check_guide: no '{TABLE_HEADING}' section in the guide")
    rows = []
    for line in rest.splitlines():
        if line.startswith("## "):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 2 or not line.startswith("|") or set(cells[1]) <= set("-: ") or cells[1] == "Home":
            continue
        rows.append((cells[0], cells[1]))
    return rows


def defines(source, name):
    """Whether C++ source text defines `name`: a function with a body, or an initialised constant
    or variable (a declaration without a body or a value does not count)."""
    n = re.escape(name)
    # The head of a function on one line (return type, qualifiers: no parentheses, no ';'),
    # its parameters (one level of nested parentheses), then its body.
    function = re.compile(r"^[^\n;(){}=]*\b" + n + r"\s*\((?:[^()]|\([^()]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?\{",
                          re.M)
    value = re.compile(r"^[^\n;(){}]*\b(?:constexpr|const)\b[^\n;(){}]*\b" + n + r"\s*(?:=|\{)", re.M)
    return bool(function.search(source) or value.search(source))


def check(guide_path):
    guide_path = Path(guide_path)
    folder = guide_path.parent
    problems = []
    rows = table_rows(guide_path.read_text())
    if not rows:
        problems.append(f"{guide_path}: the table of mechanisms has no rows")
    for mechanism, home in rows:
        groups = GROUP.findall(home)
        if not groups:
            problems.append(f"{guide_path}: '{mechanism}': no `name` (file) in '{home}'")
        for names, files in groups:
            paths = [folder / f.strip() for f in files.split(",")]
            for path in paths:
                if not path.is_file():
                    problems.append(f"{guide_path}: '{mechanism}' names {path.name}, which is not in {folder}")
            sources = [p.read_text() for p in paths if p.is_file()]
            for name in NAME.findall(names):
                if not any(defines(s, name) for s in sources):
                    problems.append(f"{guide_path}: '{mechanism}': {name} is not defined in {files.strip()}")
    return problems


def main(argv):
    problems = check(argv[1] if len(argv) > 1 else GUIDE)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
