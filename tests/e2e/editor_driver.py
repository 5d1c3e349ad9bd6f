"""Drives the editors in tools/ run with --ack (see tools/editor_session.lua): where
their parts are, clicks on them by name, and keys held long enough for a slow frame."""
import time

HOLD = 0.15


def tap(session, key, answer=None):
    """A key held for several frames, and released for several before the next
    one; waits for the editor's answer when given."""
    session.xdotool("keydown", key)
    time.sleep(HOLD)
    session.xdotool("keyup", key)
    time.sleep(HOLD)
    if answer:
        session.expect(answer)


class Editor:
    """A running editor (an xinput.Session) and the places it told before "ready"."""

    def __init__(self, session):
        self.s = session
        session.expect("ready")
        self.at = {}
        for line in session.seen:
            if line.startswith("where "):
                words = line.split()
                self.at.setdefault(" ".join(words[1:-4]), tuple(int(float(v)) for v in words[-4:]))

    def centre(self, name):
        x, y, w, h = self.at[name]
        return x + w // 2, y + h // 2

    def click(self, name_or_point, answer):
        """Clicks a named part (or a point) and waits for the answer line; returns it."""
        point = self.centre(name_or_point) if isinstance(name_or_point, str) else name_or_point
        return self.s.click_expect(*point, answer)
