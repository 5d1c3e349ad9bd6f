"""The export table of a Windows program, read with the cross binutils' objdump."""
import re
import subprocess


def export_directory(exe):
    """The names in a Windows program's export name table."""
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], capture_output=True, text=True,
                         check=True).stdout
    _, found, table = out.partition("[Ordinal/Name Pointer] Table")
    assert found, "no export table"
    names = set()
    for line in table.splitlines()[1:]:
        m = re.match(r"\s*\[\s*\d+\]\s+(?:\+base\[\s*\d+\]\s+[0-9a-f]+\s+)?(\S+)$", line)
        if not m:
            break
        names.add(m.group(1))
    return names
