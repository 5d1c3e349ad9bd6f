"""Drives the editors in tools/ run with --ack (see tools/editor_session.lua) through an
xinput.Session: where their parts are, clicks on them by name, answers awaited."""


class Editor:
    """A running editor (an xinput.Session) and the places it told before its frame loop ran."""

    def __init__(self, session):
        self.s = session
        session.ready()
        self.at = {}
        for line in session.seen:
            if line.startswith("where "):
                words = line.split()
                self.at.setdefault(" ".join(words[1:-4]), tuple(int(float(v)) for v in words[-4:]))

    def centre(self, name):
        x, y, w, h = self.at[name]
        return x + w // 2, y + h // 2

    def click(self, name_or_point, answer=None):
        """Clicks a named part (or a point); waits for the answer line when given and returns it."""
        point = self.centre(name_or_point) if isinstance(name_or_point, str) else name_or_point
        self.s.click(*point)
        return self.s.expect(answer) if answer else None

    def type(self, ch, answer):
        """Types one character and waits for the answer line. Typed rather than held as a key:
        a key held through slow frames repeats."""
        self.s.xdotool("type", ch)
        return self.s.expect(answer)

    def key(self, name, answer=None):
        """Presses and releases a key; waits for the answer line when given and returns it."""
        self.s.key(name)
        return self.s.expect(answer) if answer else None
