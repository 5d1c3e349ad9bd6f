"""scripts/with-wine.sh against stand-ins of wine and wineserver (no Wine needed): the command runs
once the desktop's keeper has said it is ready, however late the keeper starts, and gets its exit
status back; every way the session ends, a failed start among them, stops the server it started and
leaves no keeper behind."""
import os
import signal
import subprocess
import tempfile
import time
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
SCRIPT = os.path.join(SOURCE, "scripts", "with-wine.sh")

# The stand-ins keep what they did in $FAKE_STATE: the server's and the keeper's process ids and
# one line per call. FAKE_KEEPER says how the command interpreter behaves ("ready": says so and
# waits on its input as `pause` does; "slow": the same, but ends only a second after it is told to;
# "silent": ends at once without a word), FAKE_FIRST_START=fail
# makes Wine's first start fail.
WINESERVER = r"""#!/bin/sh
echo "wineserver $*" >>"$FAKE_STATE/calls"
case "$1" in
  -p) setsid sleep 600 </dev/null >/dev/null 2>&1 &
      echo $! >"$FAKE_STATE/server" ;;
  -k) for who in server keeper; do
        [ -f "$FAKE_STATE/$who" ] && kill "$(cat "$FAKE_STATE/$who")" 2>/dev/null
      done
      exit 0 ;;
  -w) exit 0 ;;
esac
"""
WINE = r"""#!/bin/sh
echo "wine $*" >>"$FAKE_STATE/calls"
if [ "$*" = "cmd /c ver" ] && [ "${FAKE_FIRST_START:-}" = fail ]; then exit 1; fi
case "$*" in
  "cmd /c echo ready&pause")
    echo $$ >"$FAKE_STATE/keeper"
    [ "$FAKE_KEEPER" = silent ] && exit 1
    printf 'ready\r\n'
    if [ "$FAKE_KEEPER" = slow ]; then        # takes a second to end once told to
      trap 'kill $!; sleep 1; exit 143' TERM
      exec 3<&0                             # a job in the background reads /dev/null otherwise
      cat <&3 >/dev/null &
      wait
      exit 0
    fi
    exec cat >/dev/null ;;
esac
exit 0
"""


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


class WithWine(unittest.TestCase):
    def stand_ins(self, **env):
        """The environment of a session with the stand-ins first on PATH, and the folder of their records."""
        tmp = tempfile.mkdtemp()
        self.addCleanup(subprocess.run, ["rm", "-rf", tmp])
        bin_dir, state = os.path.join(tmp, "bin"), os.path.join(tmp, "state")
        os.makedirs(bin_dir)
        os.makedirs(state)
        for name, text in (("wine", WINE), ("wineserver", WINESERVER)):
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write(text)
            os.chmod(path, 0o755)
        run_env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], FAKE_STATE=state,
                       FAKE_KEEPER="ready", WINEPREFIX=os.path.join(tmp, "prefix"), DRAVEL_WINE_DISPLAY="1")
        run_env.update(env)
        return run_env, state

    def left_running(self, state):
        """Which of the server and the keeper the stand-ins started still run (each is stopped here)."""
        left = {}
        for who in ("server", "keeper"):
            path = os.path.join(state, who)
            if os.path.exists(path):
                with open(path) as f:
                    pid = int(f.read())
                left[who] = alive(pid)
                if left[who]:
                    os.kill(pid, signal.SIGKILL)
        return left

    def session(self, command, **env):
        """Runs command under the script; returns the run, the stand-ins' calls and which of the
        server and the keeper were still running once the script had ended."""
        run_env, state = self.stand_ins(**env)
        p = subprocess.run([SCRIPT] + command, capture_output=True, text=True, timeout=120, env=run_env)
        left = self.left_running(state)
        with open(os.path.join(state, "calls")) as f:
            calls = f.read().splitlines()
        return p, calls, left

    def test_the_command_runs_once_the_keeper_is_ready_however_late_it_starts(self):
        for delay in ("", "3"):
            with self.subTest(delay=delay):
                # The command prints the keeper's process id, which the keeper records as it starts.
                p, calls, left = self.session(["sh", "-c", 'cat "$FAKE_STATE/keeper"; exit 3'],
                                              DRAVEL_WINE_KEEPER_DELAY=delay)
                self.assertEqual(p.returncode, 3, p.stderr)
                self.assertRegex(p.stdout, r"^\d+\n$")
                self.assertEqual(p.stderr, "")
                self.assertEqual(left, {"server": False, "keeper": False})
                self.assertEqual(calls[-2:], ["wineserver -k", "wineserver -w"])

    def test_a_keeper_slow_to_end_is_gone_before_the_session_ends(self):
        p, calls, left = self.session(["sh", "-c", "exit 0"], FAKE_KEEPER="slow")
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(left, {"server": False, "keeper": False})

    def test_a_failed_start_stops_the_server_and_says_why(self):
        cases = [
            # (what fails, environment, what the script says)
            ("the keeper ends without a word", {"FAKE_KEEPER": "silent"},
             "Wine's command interpreter ended before it said it was ready"),
            ("the keeper ends without a word, late", {"FAKE_KEEPER": "silent", "DRAVEL_WINE_KEEPER_DELAY": "2"},
             "Wine's command interpreter ended before it said it was ready"),
            ("Wine's first start", {"FAKE_FIRST_START": "fail"}, ""),
        ]
        for what, env, said in cases:
            with self.subTest(what):
                p, calls, left = self.session(["sh", "-c", "echo ran"], **env)
                self.assertNotEqual(p.returncode, 0)
                self.assertEqual(p.stdout, "", "the command ran although the session did not start")
                self.assertIn(said, p.stderr)
                self.assertFalse(left["server"], "the server started for the session was left behind")
                self.assertFalse(left.get("keeper", False))
                self.assertIn("wineserver -k", calls)

    def test_an_interrupted_session_stops_its_server(self):
        # Ctrl-C in the middle of the command: the whole process group gets SIGINT (Wine's server
        # is in a session of its own, as the real one).
        run_env, state = self.stand_ins()
        started = os.path.join(state, "started")
        p = subprocess.Popen([SCRIPT, "sh", "-c", f'touch "{started}"; exec sleep 60'], env=run_env,
                             stderr=subprocess.PIPE, text=True, start_new_session=True)
        try:
            while not os.path.exists(started):
                if p.poll() is not None:
                    self.fail(p.stderr.read())
                time.sleep(0.05)
            os.killpg(p.pid, signal.SIGINT)
            p.wait(timeout=60)
        finally:
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGKILL)
            p.stderr.close()
        self.assertNotEqual(p.returncode, 0)
        self.assertEqual(self.left_running(state), {"server": False, "keeper": False})


if __name__ == "__main__":
    unittest.main()
