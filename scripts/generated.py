"""Shared by the generators of committed files: write the file, or check that it is current."""
import sys


def write_or_check(argv, default_out, generate, script):
    """`script [--check] [output]`: writes generate() to the output, or with --check exits 1 (and
    says to run `script`) when the committed file differs from what would be generated."""
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    out = args[0] if args else default_out
    text = generate()
    if check:
        try:
            with open(out) as f:
                current = f.read()
        except FileNotFoundError:
            current = None
        if current != text:
            print(f"{out} is out of date: run {script}", file=sys.stderr)
            return 1
        return 0
    with open(out, "w") as f:
        f.write(text)
    return 0
