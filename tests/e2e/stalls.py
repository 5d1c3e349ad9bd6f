"""Runs a program for a test and keeps evidence when the run stalls.

run() is subprocess.run(capture_output=True, text=True) with a watch: a run still going after
`watch` seconds gets a record of what it and the processes around it are doing (every thread's
state and kernel wait, a backtrace of every thread by gdb, under Wine one by winedbg and whether
Wine still starts a new program, who holds the run's output, the program's last output and Wine's
last debug lines), printed to the test's stderr; a run past its timeout is stopped and fails with
that record. Three cases fail at once, each said as what it is:
  - the program has ended but another process still holds its output open (under Wine, one of
    Wine's own processes that the run started and handed its pipes);
  - under Wine, the session no longer starts a new program (Wine's server is wedged);
  - under Wine, the program was killed by Wine after it had begun to end (KilledByWine): its exit
    status is lost, so the test cannot know how the program ended.

Under Wine the run keeps a few cheap debug channels of Wine (the time of each line, the modules
loaded, Wine's errors) on its stderr; they are taken out of the stderr the test sees and kept in
the result's wine_log."""
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

WINE = os.environ.get("DRAVEL_TARGET") == "windows"
WINE_CHANNELS = "+timestamp,+pid,+tid,+loaddll,err+all,fixme-all"
WINE_LINE = re.compile(r"^(?:\d+\.\d+:)?[0-9a-f]{4}:[0-9a-f]{4}:(?:trace|warn|err|fixme):.*\n?", re.M)
# A program that ends unloads its modules: past this line it is on its way out. Wine's server kills
# a program that has asked to end and has not ended very soon after, which on a loaded machine
# happens now and then; the Unix status is then that of SIGKILL, whatever the program's own was.
EXITING = re.compile(r":trace:loaddll:free_modref Unloaded module")
# Wine's own programs: the desktop, the debugger, the services, the server.
WINE_SERVICE = re.compile(r"(explorer|winedbg|services|winedevice|plugplay|rpcss|svchost|conhost|wineserver)"
                          r"(\.exe|64)?\b", re.I)
# How long output may stay open after the program ended: the time Wine takes to let go of it.
HELD_GRACE = 5


class Stalled(AssertionError):
    """A run that did not end as it should; the message carries the record."""


class KilledByWine(AssertionError):
    """Wine killed the program after it had begun to end: its exit status is lost."""


class Result(subprocess.CompletedProcess):
    def __init__(self, args, returncode, stdout, stderr, wine_log, record):
        super().__init__(args, returncode, stdout, stderr)
        self.wine_log = wine_log
        self.record = record          # what was recorded past the watch, or None


def _read(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode(errors="replace")
    except OSError:
        return ""


def _pids():
    return [int(n) for n in os.listdir("/proc") if n.isdigit()]


def _stat(pid, task=None):
    """(state, ppid, session) of a process, or None once it is gone."""
    text = _read(f"/proc/{pid}/task/{task}/stat" if task else f"/proc/{pid}/stat")
    if not text:
        return None
    fields = text.rsplit(")", 1)[1].split()
    return fields[0], int(fields[1]), int(fields[3])


def _command(pid):
    return _read(f"/proc/{pid}/cmdline").replace("\0", " ").strip() or _read(f"/proc/{pid}/comm").strip()


def _holders(inodes):
    """The processes with any of the pipes (by inode) open, as {pid: command}."""
    wanted = {f"pipe:[{i}]" for i in inodes}
    found = {}
    for pid in _pids():
        if pid == os.getpid():
            continue
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                if os.readlink(f"/proc/{pid}/fd/{fd}") in wanted:
                    found[pid] = _command(pid)
                    break
        except OSError:
            continue
    return found


def _related(root, prefix):
    """The processes of the run (its session) and, under Wine, every process of its Wine folder."""
    found = []
    for pid in _pids():
        st = _stat(pid)
        if st is None:
            continue
        mine = st[2] == root
        if not mine and prefix:
            env = _read(f"/proc/{pid}/environ")
            mine = f"\0WINEPREFIX={prefix}\0" in "\0" + env
        if mine:
            found.append(pid)
    return sorted(found)


def _threads(pid):
    lines = []
    try:
        tasks = sorted(os.listdir(f"/proc/{pid}/task"), key=int)
    except OSError:
        return ["    (gone)"]
    for tid in tasks:
        st = _stat(pid, tid)
        if st is None:
            continue
        name = _read(f"/proc/{pid}/task/{tid}/comm").strip()
        wchan = _read(f"/proc/{pid}/task/{tid}/wchan").strip() or "-"
        lines.append(f"    thread {tid} {name!r}: state {st[0]}, waiting in {wchan}")
    return lines


def _tool(args, seconds, env=None):
    if shutil.which(args[0]) is None:
        return f"({args[0]} is not installed)"
    try:
        p = subprocess.run(args, capture_output=True, text=True, errors="replace", timeout=seconds, env=env,
                           stdin=subprocess.DEVNULL)
        return (p.stdout + p.stderr).strip()
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        return f"{out.strip()}\n({' '.join(args[:2])} did not finish within {seconds} s)"


def _tail(text, lines):
    return "\n".join(text.splitlines()[-lines:]) or "(nothing)"


def wine_answers(env, seconds=20):
    """Whether the Wine session still starts and ends a trivial program, and what it said."""
    try:
        p = subprocess.run(["wine", "cmd", "/c", "echo", "answer"], capture_output=True, text=True,
                           errors="replace", timeout=seconds, env=dict(env, WINEDEBUG="-all"),
                           stdin=subprocess.DEVNULL)
        return "answer" in p.stdout, p.stdout.strip()
    except subprocess.TimeoutExpired:
        return False, f"(no answer within {seconds} s)"


class _Run:
    def __init__(self, args, cwd, env, wine):
        self.args, self.wine = args, wine
        self.env = dict(env if env is not None else os.environ)
        if wine:
            self.env["WINEDEBUG"] = WINE_CHANNELS
        self.prefix = self.env.get("WINEPREFIX") if wine else None
        self.start = time.monotonic()
        self.p = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  cwd=cwd, env=self.env, start_new_session=True)
        self.inodes = [os.fstat(s.fileno()).st_ino for s in (self.p.stdout, self.p.stderr)]
        self.out, self.err = bytearray(), bytearray()
        self.readers = [threading.Thread(target=self._drain, args=(s, b), daemon=True)
                        for s, b in ((self.p.stdout, self.out), (self.p.stderr, self.err))]
        for r in self.readers:
            r.start()
        self.ended = None              # when the program's process was seen ended

    @staticmethod
    def _drain(stream, into):
        while True:
            chunk = os.read(stream.fileno(), 65536)
            if not chunk:
                return
            into += chunk

    def elapsed(self):
        return time.monotonic() - self.start

    def streams(self):
        err = bytes(self.err).decode(errors="replace")
        wine_log = "".join(WINE_LINE.findall(err)) if self.wine else ""
        if self.wine:
            err = WINE_LINE.sub("", err)
        return bytes(self.out).decode(errors="replace"), err, wine_log

    def record(self, why):
        """What the run and the processes around it are doing now."""
        out, err, wine_log = self.streams()
        status = self.p.poll()
        lines = [f"=== {why}: {' '.join(map(str, self.args))}",
                 f"after {self.elapsed():.1f} s; the program (pid {self.p.pid}) "
                 + ("is still running" if status is None else f"ended with status {status}")]
        holders = _holders(self.inodes)
        lines.append("its output is held open by: "
                     + (", ".join(f"{pid} ({cmd})" for pid, cmd in sorted(holders.items())) or "no one"))
        lines.append("processes of the run" + (" and of its Wine folder" if self.prefix else "") + ":")
        for pid in _related(self.p.pid, self.prefix):
            st = _stat(pid)
            if st is None:
                continue
            lines.append(f"  {pid} (parent {st[1]}, state {st[0]}): {_command(pid)}")
            lines += _threads(pid)
        if status is None:
            lines.append("--- every thread of the program, by gdb:")
            lines.append(_tool(["gdb", "-p", str(self.p.pid), "-batch", "-nx", "-ex", "set pagination off",
                                "-ex", "thread apply all bt 40"], 90))
            if self.wine:
                lines.append("--- every thread of every Windows program of the session, by winedbg:")
                lines.append(_tool(["winedbg", "--command", "bt all"], 90, dict(self.env, WINEDEBUG="-all")))
        if self.wine:
            answers, said = wine_answers(self.env)
            lines.append(f"--- Wine starts a new program: {'yes' if answers else 'NO'} {said}")
            self.wine_answers = answers
            lines.append("--- Wine's last debug lines:")
            lines.append(_tail(wine_log, 60))
        lines.append("--- the program's last output:")
        lines.append(_tail(out, 20))
        lines.append("--- the program's last error output:")
        lines.append(_tail(err, 30))
        return "\n".join(lines)

    def stop(self):
        try:
            os.killpg(self.p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.p.wait()
        for r in self.readers:
            r.join(timeout=5)


def run(args, *, timeout, watch=30, cwd=None, env=None, wine=WINE):
    """Runs args to its end and returns a Result (text stdout and stderr); raises Stalled (see above)."""
    r = _Run(args, cwd, env, wine)
    record = None
    while True:
        done = r.p.poll() is not None
        if done and not any(t.is_alive() for t in r.readers):
            break
        if done and r.ended is None:
            r.ended = time.monotonic()
        if done and time.monotonic() - r.ended > HELD_GRACE:
            holders = _holders(r.inodes)
            if holders:
                text = r.record("output held open after the program ended")
                r.stop()
                whose = ("Wine's own processes" if r.wine and all(WINE_SERVICE.search(c) for c in holders.values())
                         else "processes the run started")
                raise Stalled(f"the program ended with status {r.p.returncode}, but {whose} still held its "
                              f"output open {HELD_GRACE} s later: "
                              + ", ".join(f"{pid} ({cmd})" for pid, cmd in sorted(holders.items())) + "\n" + text)
        if record is None and r.elapsed() > watch:
            record = r.record(f"still running after {watch} s")
            print(record, file=sys.stderr, flush=True)
            if r.wine and not getattr(r, "wine_answers", True):
                r.stop()
                raise Stalled("Wine's own fault: the session's server no longer starts a new program, "
                              "so this run cannot end\n" + record)
        if r.elapsed() > timeout:
            text = r.record(f"stopped after its timeout of {timeout} s")
            r.stop()
            raise Stalled(f"the run did not end within {timeout} s\n" + (record + "\n" if record else "") + text)
        time.sleep(0.05)
    for t in r.readers:
        t.join()
    out, err, wine_log = r.streams()
    if r.wine and r.p.returncode == -signal.SIGKILL and EXITING.search(wine_log):
        raise KilledByWine("Wine's own fault: Wine killed the program (SIGKILL) after it had begun to end (it had "
                           "unloaded its modules), so its exit status is lost\n--- Wine's last debug lines:\n"
                           + _tail(wine_log, 15) + "\n--- the program's last output:\n" + _tail(out, 10)
                           + "\n--- the program's last error output:\n" + _tail(err, 10))
    return Result(args, r.p.returncode, out, err, wine_log, record)
