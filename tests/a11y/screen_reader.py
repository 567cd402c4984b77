"""What a screen reader gets from the game, read over AT-SPI.

The program runs for real on a virtual display; keys reach it as X key events
(xdotool); everything checked here is what the accessibility bus carries: the
focus events, names, roles, states, texts and key bindings that Orca speaks.
Every wait is bounded and says what it waited for when it gives up.
"""

import os
import re
import shutil
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

# A box takes no answer for this long after it opens (a bounce of the key that
# opened it); a player answers once it has been read. The game's guard, timed
# from the moment the box opens, which is before the bus reports it.
BOX_READ_TIME = 0.35
# Likewise the card list plays or chooses nothing for a moment after a box
# closes (the second press of a double tap); a player acts once he has heard
# the card under the cursor, which a screen reader names 300 to 400 ms after
# the key that closed the box.
CARD_READ_TIME = 0.35
# The keys that act in the card list, held back by the game right after a box.
ACTING_KEYS = ("space", "Up", "Down")


class Failure(AssertionError):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def role_of(accessible):
    try:
        return accessible.getRole()
    except Exception:  # gone from the bus
        return None


def states_of(accessible):
    try:
        return accessible.getState()
    except Exception:
        return None


def has_state(accessible, state):
    states = states_of(accessible)
    return states is not None and states.contains(state)


def name_of(accessible):
    try:
        return accessible.name
    except Exception:
        return None


def children_of(accessible):
    try:
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    except Exception:
        return []


def descendants(accessible, depth=0):
    for child in children_of(accessible):
        if child is None:
            continue
        yield child
        if depth < 12:
            yield from descendants(child, depth + 1)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def lines_of(accessible):
    """The text as a screen reader reads it, one line at a time."""
    text = accessible.queryText()
    lines, starts, offset = [], set(), 0
    while offset < text.characterCount:
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if start not in starts:
            starts.add(start)
            lines.append(line.rstrip("\n"))
        # Qt ends a line before its line feed, which then belongs to no line.
        offset = max(end, offset + 1)
    return lines


def describe(accessible):
    if accessible is None:
        return "nothing"
    role = role_of(accessible)
    role_name = accessible.getRoleName() if role is not None else "gone"
    return f"{role_name} {name_of(accessible)!r}"


class Program:
    """The game, copied into a folder of its own so that its ranking file is
    this test's alone."""

    def __init__(self, built_program, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        built_folder = os.path.dirname(os.path.abspath(built_program))
        self.path = os.path.join(folder, "vozi")
        shutil.copy2(built_program, self.path)
        for part in ("sounds", "music", "readme.txt", "instruction.txt"):
            source = os.path.join(built_folder, part)
            target = os.path.join(folder, part)
            if os.path.exists(source) and not os.path.exists(target):
                os.symlink(source, target)
        self.process = None

    @property
    def ranking_file(self):
        return os.path.join(self.folder, "ranking.scfg")

    def start(self):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb")
        self.log = open(os.path.join(self.folder, "vozi.log"), "w")
        # The tests read the game's Chinese texts, whatever the machine's
        # language or the language last chosen in the menu.
        self.process = subprocess.Popen([self.path, "--lang", "zh"], cwd=self.folder,
                                        env=environment, stdout=self.log,
                                        stderr=subprocess.STDOUT)

    def wait_for_exit(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {timeout} s after it was told to end")

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class ScreenReader:
    """Listens to the accessibility bus as a screen reader does and presses
    keys as the player does."""

    def __init__(self, program):
        self.program = program
        self.app = None
        self.focus = None
        self.focus_count = 0
        self.focus_time = 0.0
        self.notices = []
        self.notice_time = 0.0
        # Focus and caret events, in the order the screen reader gets them.
        self.events = []
        self.box_closed_at = 0.0
        # For each key that acted in the card list: seconds since the last box closed.
        self.acting_key_delays = []
        self._listeners = [
            (self._on_focus, "object:state-changed:focused"),
            (self._on_showing, "object:state-changed:showing"),
            (self._on_caret, "object:text-caret-moved"),
        ]
        for listener, event in self._listeners:
            pyatspi.Registry.registerEventListener(listener, event)

    def close(self):
        for listener, event in self._listeners:
            pyatspi.Registry.deregisterEventListener(listener, event)

    # Events, as they arrive.

    def _ours(self, event):
        try:
            return event.host_application.get_process_id() == self.program.process.pid
        except Exception:
            return False

    def _on_focus(self, event):
        if event.detail1 and self._ours(event):
            self.focus = event.source
            self.focus_count += 1
            self.focus_time = time.monotonic()
            self.events.append(("focus", name_of(event.source)))

    def _on_caret(self, event):
        if self._ours(event):
            self.events.append(("caret", name_of(event.source)))

    def _on_showing(self, event):
        if event.detail1 and self._ours(event) and role_of(event.source) == pyatspi.ROLE_NOTIFICATION:
            self.notices.append(name_of(event.source))
            self.notice_time = time.monotonic()

    def pump(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait(self, what, check, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            result = check()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure(f"waited {timeout:g} s for {what}; the focus is on "
                              f"{describe(self.focus)}; open box: {self.open_box_text()!r}")
            time.sleep(0.02)

    # The program.

    def attach(self):
        """Waits for the window to reach the bus and gives it the keyboard."""
        pid = self.program.process.pid

        def find_app():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children_of(desktop):
                try:
                    if app is not None and app.get_process_id() == pid and app.childCount > 0:
                        return app
                except Exception:
                    continue
            return None

        self.app = self.wait("the game's window on the accessibility bus", find_app, 30)
        windows = self.wait("the game's X window", lambda: self._x_windows(pid), 10)
        for window in windows:
            subprocess.run(["xdotool", "windowfocus", window], check=False, timeout=10)
        self.wait("the window to be active", lambda: self.frame() is not None
                  and has_state(self.frame(), pyatspi.STATE_ACTIVE), 10)

    @staticmethod
    def _x_windows(pid):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True, timeout=10)
        return found.stdout.split()

    def frame(self):
        for child in children_of(self.app):
            if role_of(child) == pyatspi.ROLE_FRAME:
                return child
        return None

    def find(self, role, name=None, within=None):
        for accessible in descendants(within or self.frame()):
            if role_of(accessible) == role and (name is None or name_of(accessible) == name):
                return accessible
        return None

    def card_list(self):
        return self.find(pyatspi.ROLE_LIST, "手牌")

    def text_box(self):
        return self.find(pyatspi.ROLE_TEXT, "牌局状态")

    def status_text(self):
        return text_of(self.text_box())

    # Keys.

    def press(self, *keys):
        if keys[0] in ACTING_KEYS and self.open_box() is None:
            self.pause_after_box()
            self.acting_key_delays.append(time.monotonic() - self.box_closed_at)
        subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True, timeout=10)

    def open_menu(self, key):
        """Opens a menu of the menu bar (Alt+F, Alt+O) and waits until one of
        its items has the focus, as a screen reader announces it."""
        before = self.focus_count

        def in_menu():
            return self.focus_count > before and \
                role_of(self.focus) in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_BOX)
        self.press(key)
        self.wait(f"an item of the menu opened by {key} to have the focus", in_menu, 5)

    def pause_after_box(self):
        """A player in the card list acts once he has heard the card under the
        cursor, not at once after a box."""
        time.sleep(max(0.0, self.box_closed_at + CARD_READ_TIME - time.monotonic()))

    def xdotool(self, *commands):
        """Key events timed by xdotool itself (keydown, keyup, key, sleep)."""
        subprocess.run(["xdotool", *commands], check=True, timeout=20)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], check=True, timeout=10)

    # Boxes.

    def open_box(self):
        """The box the player is in: an alert (a message) or a dialog (the
        name box) that is showing, or None."""
        for window in children_of(self.app):
            if role_of(window) in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and \
                    has_state(window, pyatspi.STATE_SHOWING):
                return window
        return None

    def open_box_text(self):
        box = self.open_box() if self.app is not None else None
        if box is None:
            return None
        labels = [name_of(a) for a in descendants(box) if role_of(a) == pyatspi.ROLE_LABEL]
        return "\n".join(label for label in labels if label)

    def read_box(self, timeout=10.0):
        """Waits for a box and its focused button, and returns the box's role
        and what the screen reader reads with the focus: the whole text."""
        self.wait("a box", lambda: self.open_box() is not None, timeout)
        box = self.open_box()
        seen_at = time.monotonic()
        if role_of(box) == pyatspi.ROLE_DIALOG:
            return box, None, seen_at

        def focused_button():
            focus = self.focus
            if role_of(focus) == pyatspi.ROLE_PUSH_BUTTON and has_state(focus, pyatspi.STATE_FOCUSED):
                return focus
            return None

        button = self.wait("the focus on the box's button", focused_button, 5)
        spoken = name_of(button)
        expect(role_of(box) == pyatspi.ROLE_ALERT, f"a message box is a {box.getRoleName()}")
        for answer in ("\n确定", "\n取消"):
            if spoken.endswith(answer):
                text = spoken[: -len(answer)]
                shown = self.open_box_text()
                expect(shown is not None and shown.strip() == text.strip(),
                       f"the box shows {shown!r} but its button reads {text!r}")
                return box, text, seen_at
        raise Failure(f"the focused button of the box reads {spoken!r}, without its own caption")

    def answer_box(self, key, seen_at):
        """Answers as a player who has heard the box."""
        time.sleep(max(0.0, seen_at + BOX_READ_TIME - time.monotonic()))
        before = self.focus_count

        def closed():
            # Gone, or followed at once by the next box, which takes the focus.
            return self.open_box() is None or (
                self.focus_count > before and role_of(self.focus) == pyatspi.ROLE_PUSH_BUTTON)

        self.press(key)
        self.wait(f"the box to close on {key}", closed, 5)
        self.box_closed_at = time.monotonic()

    # The card list.

    def focused_card(self):
        focus = self.focus
        if role_of(focus) == pyatspi.ROLE_LIST_ITEM and has_state(self.card_list(), pyatspi.STATE_FOCUSED):
            return name_of(focus)
        return None

    def wait_for_card(self, what, since=None, timeout=5.0):
        """The card the list names once it has the focus again; with `since`,
        only a focus event that came after that count."""
        def card():
            if since is not None and self.focus_count <= since:
                return None
            if self.open_box() is not None:
                return None
            return self.focused_card()
        return self.wait(what, card, timeout)

    def press_on_card(self, key, what):
        """Presses a key in the card list and returns the card named after it."""
        before = self.focus_count
        self.press(key)
        return self.wait_for_card(f"the card list to name a card after {what}", since=before)


def key_binding(accessible):
    action = accessible.queryAction()
    return action.getKeyBinding(0).split(";")


def expect_lines_read(accessible, first_line, what):
    lines = lines_of(accessible)
    expect(lines and lines[0] == first_line,
           f"{what}: the first line read is {lines[:1]!r}, not {first_line!r}")
    expect("\n".join(lines) == text_of(accessible).rstrip("\n"),
           f"{what}: reading line by line does not give back the whole text")
    return lines


SUITS = ("梅花", "方块", "黑桃", "红心")


def suit_of(card):
    return card[:2]


def strip_mark(card_line):
    return re.sub(r"，(已选中|换入牌)$", "", card_line)
