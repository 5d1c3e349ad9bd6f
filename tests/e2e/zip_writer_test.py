"""The zip writer of dravel-fuse (the module dravel.zipwriter): what it writes is read back by Python's
zipfile and by unzip, byte for byte, with UTF-8 names flagged as such and the given dates; written after
other bytes, its offsets count from the start of the file, so unzip reads it without a warning; names
that could unpack outside their folder are refused and never reach the archive; a folder's files are
listed as sorted relative names with forward slashes, leaving out the one named."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

DRAVEL = os.environ["DRAVEL"]
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"

# Good entries, in the order written: (name, bytes, date in seconds or nil).
ENTRIES = [
    ("main.lua", b"print(1)\n", 1700000000),
    ("data/bin.dat", bytes(range(256)) * 400, None),
    ("\u00fcn\u00ef/\u674e.txt", "a name outside ASCII".encode(), 1500000000),
    ("empty", b"", None),
]
REFUSED = ["/abs", "../up", "a/../../b", "a\\b", "C:x", "", "a//b", "./a", "a/", "a\0b"]

WRITER = r'''
local zipwriter = require "dravel.zipwriter"
local out, prefix, listed, except = arg[1], arg[2], arg[3], arg[4]
if prefix ~= "" then local f = assert(io.open(out, "wb")) f:write(prefix) f:close() end
local zip = assert(zipwriter.open(out, prefix ~= "" and "append" or "create"))
local function lua_string(hex) return (hex:gsub("..", function(h) return string.char(tonumber(h, 16)) end)) end
for line in io.lines(out .. ".entries") do
  local name, data, date = line:match("^(%x*) (%x*) (%S+)$")
  assert(zip:add(lua_string(name), lua_string(data), tonumber(date)))
end
for line in io.lines(out .. ".refused") do
  local ok, err = zip:add(lua_string(line), "x")
  print("refused " .. line .. " " .. tostring(ok == nil and type(err) == "string"))
end
assert(zip:close())
print("closed again raises " .. tostring(not pcall(zip.close, zip)))
print("listed " .. table.concat(assert(zipwriter.files(listed, except)), "|"))
print("not a folder " .. tostring(zipwriter.files(out) == nil))
'''


class ZipWriter(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.script = os.path.join(self.tmp, "writer.lua")
        with open(self.script, "w") as f:
            f.write(WRITER)
        self.listed = os.path.join(self.tmp, "Zo\u00eb \u674e")
        for name in ("b.lua", "a/z.txt", "a/b/c.png", "\u03a9.txt", ".hidden", "out.bin"):
            path = os.path.join(self.listed, *name.split("/"))
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(name)

    def write(self, name, prefix):
        out = os.path.join(self.tmp, name)
        with open(out + ".entries", "w") as f:
            for entry, data, date in ENTRIES:
                f.write(f"{entry.encode().hex()} {data.hex()} {date or 'nil'}\n")
        with open(out + ".refused", "w") as f:
            f.write("".join(bad.encode().hex() + "\n" for bad in REFUSED))
        p = subprocess.run([DRAVEL, self.script, out, prefix, self.listed, os.path.join(self.listed, "out.bin")],
                           capture_output=True, timeout=120, cwd=self.tmp)
        self.assertEqual(p.returncode, 0, p.stderr.decode(errors="replace"))
        return out, p.stdout.decode().splitlines()

    def test_archives_read_back_whole_by_other_zip_readers(self):
        for case, prefix in (("alone", ""), ("after_a_program", "MZ not really a program " * 1000)):
            with self.subTest(case=case):
                out, lines = self.write(case + ".zip", prefix)
                with zipfile.ZipFile(out) as z:
                    self.assertIsNone(z.testzip())
                    self.assertEqual([i.filename for i in z.infolist()], [name for name, _, _ in ENTRIES])
                    for (name, data, date), info in zip(ENTRIES, z.infolist()):
                        self.assertEqual(z.read(info), data, name)
                        self.assertTrue(info.flag_bits & 0x800, "names are flagged as UTF-8")
                        self.assertEqual(info.compress_type, zipfile.ZIP_DEFLATED)
                        if date is not None:
                            self.assertEqual(info.date_time, time.localtime(date)[:6], name)
                with open(out, "rb") as f:
                    self.assertEqual(f.read(len(prefix)), prefix.encode(), "the bytes before are kept")
                # unzip warns (status 1) about bytes before an archive whose offsets do not count them.
                checked = subprocess.run(["unzip", "-t", out], capture_output=True, text=True)
                self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
                self.assertEqual(lines[:len(REFUSED)], [f"refused {bad.encode().hex()} true" for bad in REFUSED])
                self.assertIn("closed again raises true", lines)

    def test_folder_listing_is_sorted_relative_and_leaves_out_the_named_file(self):
        _, lines = self.write("listing.zip", "")
        self.assertIn("listed .hidden|a/b/c.png|a/z.txt|b.lua|\u03a9.txt", lines)
        self.assertIn("not a folder true", lines)


if __name__ == "__main__":
    unittest.main()
