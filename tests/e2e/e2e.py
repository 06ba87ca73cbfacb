#!/usr/bin/python3
# End-to-end tests: the real program in an X server of its own (Xvfb), driven as a student drives it.
# Controls are found through the accessibility bus (AT-SPI) by their role and accessible name, as a screen
# reader finds them; keys and clicks go through the X server (XTEST) to what was found; every wait is on
# a condition (a window shown, a focus moved, a value or a picture changed) with a deadline.
#
# usage: e2e.py SCENARIO --program PATH --key-program PATH --output DIR [--skip-argument WORD]
#        e2e.py --list
# Each scenario is a list of steps (SCENARIOS below). Run by the Debian python3: pyatspi and python3-xlib
# are Debian packages.
import argparse
import array
import ctypes
import json
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import event as xevent
from Xlib import XK

# ---- what the program shows ------------------------------------------------------------------------------
# Every text the tests look for comes from the catalogue of the language the scenario runs in
# (resources/texts/LANGUAGE.json, read by use_language); Russian unless a scenario says otherwise.
TEXTS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "texts")
T = {}


def use_language(language):
    """Reads the catalogue of `language` into T and sets the texts below from it."""
    global ABOUT_TITLE, CHOOSER_TITLE, MAIN_TITLE, QUIZ_CAPTION, RETRY_CAPTION, WORKS, WRONG, SHOTS, LETTERS
    global POSITIONS
    with open(os.path.join(TEXTS_DIR, f"{language}.json"), encoding="utf-8") as f:
        T.clear()
        T.update(json.load(f))
    ABOUT_TITLE = T["about.caption"]
    CHOOSER_TITLE = T["chooser.caption"]
    MAIN_TITLE = T["bench.caption"]
    QUIZ_CAPTION = T["quiz.caption"]
    RETRY_CAPTION = T["quiz.caption.attempt"].replace("{attempt}", "")
    WORKS = [T["work.0.title"], T["work.1.title"]]
    # The wrong answers of a failed attempt, one question of each quiz: on the picture question any other
    # letter, on the other one the text that is right for a different question.
    WRONG = {
        T["quiz.bremsstrahlung.q1.text"]: None,
        T["quiz.characteristic.q8.text"]: T["quiz.characteristic.q8.answer.4"],
    }
    # The picture questions, photographed once their answer is selected.
    SHOTS = {
        T["quiz.bremsstrahlung.q1.text"]: "question1",
        T["quiz.bremsstrahlung.q6.text"]: "question6",
    }
    LETTERS = [T[f"quiz.letter.{i}"] for i in range(1, 5)]  # the answer items of a picture question
    POSITIONS = [T[f"quiz.position.{i}"] for i in range(1, 5)]  # the labels beside the pictures


def tab_name(k):
    return T["quiz.tab"].replace("{number}", str(k))


ERROR_TITLE = "Error"

# The quiz answer key: every question of both quizzes with its right answer, the text of the right item or,
# for the two picture questions, the accessible name of the right picture. It comes from the program's own
# quiz data through xray-quiz-key (load_key), so the tests hold no copy of it.
KEYS = [{}, {}]
KEY = {}


def load_key(key_program, language=None):
    """Reads both quizzes' key from xray-quiz-key's JSON into KEYS (per work) and KEY (all questions), in
    the scenario's language."""
    environment = dict(os.environ, LANGUAGE=language or "", LC_ALL="C.UTF-8")
    quizzes = json.loads(subprocess.run([key_program], check=True, capture_output=True, env=environment).stdout)
    for work in (0, 1):
        KEYS[work] = {q["question"]: q["right"] for q in quizzes[str(work)]}
        KEY.update(KEYS[work])


use_language("ru")

TITLE_ROWS = 20  # the plot title lies over the top rows of both plot panes
CURVE_LEFT = 10  # the column of a pane where the curve and a cursor at offset 0 stand
RED, BLUE, WHITE, PINK = (255, 0, 0), (0, 0, 255), (255, 255, 255), (255, 127, 255)  # pink: green XOR white

# Deadlines, in seconds. They are long because a loaded machine may be slow; a passing run waits only as
# long as the program takes.
WINDOW_SECONDS = 60     # a window to show or to go
ACTION_SECONDS = 30     # the effect of one key, click or action
EXIT_SECONDS = 30       # the program to end once asked
SCENARIO_SECONDS = 400  # the whole run, set-up and cleanup included (CTest's timeout is a little longer)


class Failure(Exception):
    pass


class OutOfTime(BaseException):
    """The whole run took too long; not an Exception, so that no probe takes it for a passing glitch."""


def wait_for(what, probe, seconds=ACTION_SECONDS):
    """Polls probe() until it returns something true, and returns that; fails after `seconds`. A probe
    that raises counts as not yet: the accessibility tree changes under it while windows open and close."""
    deadline = time.monotonic() + seconds
    last_error = ""
    while True:
        try:
            result = probe()
        except Failure as failure:
            result, last_error = None, f" (last: {failure})"
        except Exception as error:  # noqa: BLE001 - any glitch of the bus or of the X server
            result, last_error = None, f" (last: {type(error).__name__}: {error})"
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"waited {seconds} s in vain for {what}{last_error}")
        time.sleep(0.05)


STARTED = time.monotonic()


def log(text):
    """A line of the run's story, with the seconds since the start: where a slow run lost its time."""
    print(f"{time.monotonic() - STARTED:6.2f}  {text}", flush=True)


# ---- processes ---------------------------------------------------------------------------------------------
PR_SET_CHILD_SUBREAPER = 36


def become_subreaper():
    """Adopts what the children leave behind (the accessibility bus starts daemons that leave their
    parents), so that the cleanup finds every process of the run among this process's children."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def live_children():
    """The live processes whose parent is this one, read from /proc."""
    found = []
    me = str(os.getpid())
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()  # past the command name, which may hold blanks
        except OSError:
            continue
        if fields[1] == me and fields[0] != "Z":
            found.append(int(entry))
    return found


def reap():
    """Collects the ended children that no Popen waits for (the adopted ones)."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def read_line(fd, process, what, seconds):
    """A line that a starting process writes into the pipe `fd`; fails if it ends or takes too long."""
    deadline = time.monotonic() + seconds
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0:
            raise Failure(f"{what} did not start within {seconds} s")
        ready, _, _ = select.select([fd], [], [], min(left, 0.5))
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                raise Failure(f"{what} ended before it was ready (status {process.poll()})")
            data += chunk
        elif process.poll() is not None:
            raise Failure(f"{what} ended before it was ready (status {process.returncode})")
    return data.split(b"\n", 1)[0].decode().strip()


# ---- pictures ----------------------------------------------------------------------------------------------
class Picture:
    """A rectangle of the screen, as the X server gives it: 32 bits a pixel, least significant byte first
    (blue, green, red, unused), row after row."""

    def __init__(self, width, height, data):
        if len(data) != width * height * 4:
            raise Failure(f"a picture of {width} x {height} pixels came in {len(data)} bytes")
        self.width, self.height = width, height
        pixels = bytearray(data)
        pixels[3::4] = bytes(width * height)  # the unused byte, whatever the server left in it
        self.pixels = array.array("I", pixels)

    def count(self, colour):
        red, green, blue = colour
        return self.pixels.count(red << 16 | green << 8 | blue)

    def save_png(self, path):
        data = self.pixels.tobytes()
        rgb = bytearray(self.width * self.height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        row = self.width * 3
        rows = b"".join(b"\0" + rgb[y * row:(y + 1) * row] for y in range(self.height))

        def chunk(kind, content):
            return (struct.pack(">I", len(content)) + kind + content +
                    struct.pack(">I", zlib.crc32(kind + content) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)  # 8-bit RGB
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
                    chunk(b"IEND", b""))


# ---- the session -------------------------------------------------------------------------------------------
class Session:
    """An X server, a private session bus with the accessibility bus on it, and the program, all started on
    entry and all ended on exit, whatever happened in between. Private, so that the program neither
    starts a bus of its own that outlives the test nor shows itself to the screen reader of a desktop that
    runs the tests."""

    def __init__(self, program, arguments, output, name, language=None):
        self.program, self.arguments, self.output, self.name = program, arguments, output, name
        self.language = language
        self.processes = []  # (what, Popen), in the order started
        self.app = None
        self.runtime = None
        self.x = None

    # -- starting --
    def __enter__(self):
        try:
            self.runtime = tempfile.mkdtemp(prefix="xray-e2e.", dir="/tmp")  # short: the buses' sockets go here
            self._start_x()
            self._start_buses()
            self._start_program()
        except BaseException:
            self._end_all()
            raise
        return self

    def __exit__(self, kind, value, trace):
        try:
            if value is not None:
                self._report_failure(value)
        finally:
            self._end_all()
        return False

    def _start(self, what, command, pass_fds=(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL):
        # A process group of its own: its children can be ended with it.
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
                                   pass_fds=pass_fds, start_new_session=True)
        self.processes.append((what, process))
        return process

    def _start_and_read(self, what, command):
        """Starts command(fd) and returns the line it writes into the pipe `fd` once it is ready."""
        r, w = os.pipe()
        try:
            try:
                process = self._start(what, command(w), pass_fds=(w,))
            finally:
                os.close(w)  # the process has its own copy: the pipe ends when the process does
            return read_line(r, process, what, WINDOW_SECONDS)
        finally:
            os.close(r)

    def _start_x(self):
        # -displayfd: the server picks a free display itself and writes its number once it accepts
        # clients. -noreset: it must not reset when a client disconnects.
        number = self._start_and_read("Xvfb", lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0",
                                                          "1024x768x24", "-nolisten", "tcp", "-noreset"])
        os.environ["DISPLAY"] = f":{number}"
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            os.environ.pop(name, None)
        os.environ["LC_ALL"] = "C.UTF-8"
        # The program's language: the scenario's, else Russian (C.UTF-8 above), whatever the machine's.
        os.environ["LANGUAGE"] = self.language or ""
        self.x = Screen(os.environ["DISPLAY"])

    def _start_buses(self):
        os.environ["XDG_RUNTIME_DIR"] = self.runtime
        os.environ["GSETTINGS_BACKEND"] = "memory"  # no settings daemon to be started on the bus
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self._start_and_read(
            "the session bus", lambda fd: ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                           f"--print-address={fd}"])
        with open(os.path.join(self.output, f"{self.name}-at-spi.txt"), "w") as log_file:
            self._start("the accessibility bus launcher", ["/usr/libexec/at-spi-bus-launcher",
                                                           "--launch-immediately"],
                        stdout=log_file, stderr=subprocess.STDOUT)
        # Asked only once the launcher owns its name: a question before that would make the session bus
        # start a second launcher of its own.
        from gi.repository import Gio, GLib
        connection = Gio.DBusConnection.new_for_address_sync(
            os.environ["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)

        def call(destination, path, interface, method, arguments, reply):
            return connection.call_sync(destination, path, interface, method, arguments,
                                        GLib.VariantType(reply), Gio.DBusCallFlags.NONE, 5000, None).unpack()

        wait_for("the accessibility bus launcher to own its name",
                 lambda: call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), "(b)")[0],
                 seconds=WINDOW_SECONDS)
        wait_for("the accessibility bus",
                 lambda: call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, "(s)")[0],
                 seconds=WINDOW_SECONDS)
        connection.close_sync(None)
        os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def _start_program(self):
        out = lambda kind: open(os.path.join(self.output, f"{self.name}-{kind}.txt"), "w")  # noqa: E731
        with out("stdout") as stdout, out("stderr") as stderr:
            self.app = self._start("the program", [self.program, *self.arguments], stdout=stdout, stderr=stderr)
        self.tree = Tree(self.app)

    # -- ending --
    def _end_all(self):
        signal.alarm(0)
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(number, signal.SIG_IGN)  # the cleanup runs to its end
        if self.x is not None:
            self.x.close()
        # The program is killed outright; the servers are asked to end first.
        for what, process in reversed(self.processes):
            if process.poll() is None:
                signal_number = signal.SIGKILL if process is self.app else signal.SIGTERM
                with _quietly():
                    os.killpg(process.pid, signal_number)
        for what, process in reversed(self.processes):
            try:
                process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                with _quietly():
                    os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            with _quietly():
                os.killpg(process.pid, signal.SIGKILL)  # what the process left in its group
        # Then whatever else is still a child of this process: the adopted ones.
        for signal_number in (signal.SIGTERM, signal.SIGTERM, signal.SIGKILL):
            reap()
            left = live_children()
            if not left:
                break
            for pid in left:
                with _quietly():
                    os.kill(pid, signal_number)
            deadline = time.monotonic() + 1
            while time.monotonic() < deadline and live_children():
                reap()
                time.sleep(0.05)
        reap()
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)

    def _report_failure(self, error):
        print(f"FAIL ({self.name}): {error}", file=sys.stderr, flush=True)
        if self.app is not None and self.app.poll() is not None:
            print(f"the program had ended with status {self.app.returncode}; its error output:", file=sys.stderr)
            with open(os.path.join(self.output, f"{self.name}-stderr.txt")) as f:
                sys.stderr.write(f.read())
        if self.x is not None:
            path = os.path.join(self.output, f"{self.name}-failure.png")
            try:
                self.x.picture().save_png(path)
                print(f"screen at the failure: {path}", file=sys.stderr)
            except Exception as error:  # noqa: BLE001 - the failure is told already
                print(f"no screenshot of the failure: {error}", file=sys.stderr)

    # -- what the steps use --
    def screenshot(self, suffix="", node=None):
        """Saves the screen, or the part of it that `node` covers, to OUTPUT/NAME[-suffix].png."""
        path = os.path.join(self.output, f"{self.name}{'-' + suffix if suffix else ''}.png")
        self.x.picture(*(extents(node) if node is not None else ())).save_png(path)
        log(f"screenshot: {path}")

    def exit_status(self, seconds=EXIT_SECONDS, never_shows=None):
        """The program's exit status once it has ended by itself; fails if it shows the window titled
        `never_shows` meanwhile."""
        deadline = time.monotonic() + seconds
        while self.app.poll() is None:
            if never_shows is not None and self.x.window(never_shows) is not None:
                raise Failure(f"the window '{never_shows}' appeared")
            if time.monotonic() > deadline:
                raise Failure(f"the program did not end within {seconds} s")
            time.sleep(0.05)
        return self.app.returncode


class _quietly:
    """Lets a cleanup step fail without stopping the cleanup: a process already gone, an X server that
    no longer answers."""

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        return kind is not None and issubclass(kind, Exception)


# ---- the X server --------------------------------------------------------------------------------------------
class Screen:
    """The X server as the student's hands and eyes: windows by title, the keyboard focus, keys and clicks
    (through XTEST, as from real devices), and the colours on the screen."""

    def __init__(self, name):
        self.display = xdisplay.Display(name)
        if not self.display.has_extension("XTEST"):
            raise Failure("the X server has no XTEST")
        self.root = self.display.screen().root
        self.atoms = {n: self.display.intern_atom(n) for n in
                      ("_NET_WM_NAME", "UTF8_STRING", "WM_PROTOCOLS", "WM_DELETE_WINDOW")}

    def close(self):
        with _quietly():
            self.display.close()

    def title(self, window):
        prop = window.get_full_property(self.atoms["_NET_WM_NAME"], self.atoms["UTF8_STRING"])
        if prop is not None:
            return prop.value.decode("utf-8", "replace")
        name = window.get_wm_name()
        return name if isinstance(name, str) else None

    def window(self, title):
        """The shown top-level window with exactly this title, or None (no window manager: top-level
        windows are children of the root)."""
        for window in self.root.query_tree().children:
            try:
                if window.get_attributes().map_state == X.IsViewable and self.title(window) == title:
                    return window
            except xerror.BadWindow:
                continue
        return None

    def wait_window(self, title, seconds=WINDOW_SECONDS):
        return wait_for(f"the window '{title}'", lambda: self.window(title), seconds=seconds)

    def wait_gone(self, window, what, seconds=WINDOW_SECONDS):
        def gone():
            try:
                return window.get_attributes().map_state != X.IsViewable
            except xerror.BadWindow:
                return True
        wait_for(f"{what} to close", gone, seconds=seconds)

    def focus(self, window):
        """Gives the window the keyboard focus, as a window manager would on a click into it; keys sent
        after this reach the program after the focus does."""
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.display.sync()
        wait_for("the keyboard focus to move", lambda: self.display.get_input_focus().focus == window)

    def key(self, combination, times=1):
        """Presses and releases keys such as "Tab", "shift+Tab", "ctrl+Tab", as many times as asked."""
        names = {"shift": "Shift_L", "ctrl": "Control_L"}
        codes = []
        for part in combination.split("+"):
            keysym = XK.string_to_keysym(names.get(part, part))
            code = self.display.keysym_to_keycode(keysym)
            if not keysym or not code:
                raise Failure(f"no key '{part}' on the keyboard")
            codes.append(code)
        for _ in range(times):
            for code in codes:
                xtest.fake_input(self.display, X.KeyPress, code)
            for code in reversed(codes):
                xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def click(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def ask_to_close(self, window):
        """WM_DELETE_WINDOW, the message a window manager's close box sends."""
        message = xevent.ClientMessage(window=window, client_type=self.atoms["WM_PROTOCOLS"],
                                       data=(32, [self.atoms["WM_DELETE_WINDOW"], X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.display.sync()

    def picture(self, x=0, y=0, width=None, height=None):
        geometry = self.root.get_geometry()
        width = geometry.width - x if width is None else width
        height = geometry.height - y if height is None else height
        if self.display.screen().root_depth != 24 or self.display.display.info.image_byte_order != X.LSBFirst:
            raise Failure(f"an unexpected screen: depth {self.display.screen().root_depth}, "
                          f"byte order {self.display.display.info.image_byte_order}")
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Picture(width, height, image.data)


# ---- the accessibility tree ----------------------------------------------------------------------------------
pyatspi = None  # imported once the session's buses are there: it connects to them when imported


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def has_state(node, state):
    return node.getState().contains(state)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def focused_shown(node):
    """The controls under `node` that read as focused and focusable, searched only where the screen shows
    them: every question asked of a node is a call over the bus, and the hidden pages of the quiz hold
    most of its nodes. One question for the states of each node."""
    found = []
    for child in children(node):
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        if states.contains(pyatspi.STATE_FOCUSED) and states.contains(pyatspi.STATE_FOCUSABLE):
            found.append(child)
        found += focused_shown(child)
    return found


def role(node):
    return node.getRole()


def identity(node):
    """What tells two controls apart while nothing moves: proxies of one control need not be one object."""
    return role(node), node.name, extents(node)


def describe(node):
    return "nothing" if node is None else f"{node.getRoleName()} '{node.name}'"


def act(node, action):
    """Runs the named action of a control, as a screen reader does on the user's command."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise Failure(f"'{node.name}' ({node.getRoleName()}) has no action {action}, only {names}")
    actions.doAction(names.index(action))


class Tree:
    """The program as a screen reader sees it."""

    def __init__(self, process):
        global pyatspi
        import pyatspi as module
        from gi.repository import Atspi
        pyatspi = module
        # A loaded machine answers slowly: a call may take seconds before it counts as lost.
        Atspi.set_timeout(10000, 30000)
        self.process = process

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                # Nothing cached: the windows change under the driver, and it runs no event loop to hear it.
                app.set_cache_mask(pyatspi.cache.NONE)
                return app
        return None

    def top_window(self, title_test, roles=None):
        """The showing top-level window of the program whose title passes title_test."""
        roles = roles or (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW)
        app = self.application()
        if app is None:
            return None
        for window in children(app):
            if role(window) in roles and title_test(window.name) and has_state(window, pyatspi.STATE_SHOWING):
                return window
        return None

    def window(self, title):
        return wait_for(f"the window '{title}' in the accessibility tree",
                        lambda: self.top_window(lambda t: t == title), seconds=WINDOW_SECONDS)

    @staticmethod
    def find(window, role_name, name, showing=True):
        """The one control of this role and accessible name in the window."""
        wanted = getattr(pyatspi, f"ROLE_{role_name.upper().replace(' ', '_')}")
        found = [n for n in walk(window) if role(n) == wanted and n.name == name and
                 (not showing or has_state(n, pyatspi.STATE_SHOWING))]
        if len(found) != 1:
            raise Failure(f"{len(found)} controls '{name}' ({role_name}) in '{window.name}'")
        return found[0]

    @staticmethod
    def focused(window):
        """The control of the window that has the keyboard focus, or None."""
        found = [n for n in focused_shown(window) if role(n) != pyatspi.ROLE_PAGE_TAB]
        return found[0] if len(found) == 1 else None


def centre(node):
    x, y, w, h = extents(node)
    return x + w // 2, y + h // 2


# ---- one quiz page -------------------------------------------------------------------------------------------
class Page:
    """What a screen reader finds on the shown page: the question, the answer items, and on a picture
    question the letters and pictures with their places on the screen."""

    def __init__(self, node):
        self.node = node
        nodes = list(walk(node))
        memos = [n for n in nodes if role(n) == pyatspi.ROLE_TEXT and n.name == T["quiz.memo.name"]]
        answers = T["quiz.answers.caption"]
        groups = [n for n in nodes if role(n) == pyatspi.ROLE_PANEL and n.name == answers]
        if len(memos) != 1 or len(groups) != 1:
            raise Failure(f"a page with {len(memos)} question boxes and {len(groups)} groups '{answers}'")
        self.question = memos[0].queryText().getText(0, -1)
        self.items = [n for n in children(groups[0]) if role(n) == pyatspi.ROLE_RADIO_BUTTON]
        self.answers = [n.name for n in self.items]
        if len(self.items) != 4:
            raise Failure(f"'{self.question}': {len(self.items)} radio items {self.answers}, expected 4")
        self.letters = [n for n in nodes if role(n) == pyatspi.ROLE_LABEL]
        self.pictures = [n for n in nodes if role(n) == pyatspi.ROLE_IMAGE]

    def selected(self):
        return [n.name for n in self.items if has_state(n, pyatspi.STATE_CHECKED)]

    def letter_beside(self, picture_name):
        """The letter of the position where the named picture stands: the nearest label to its left on
        the same row."""
        pictures = [p for p in self.pictures if p.name == picture_name]
        if len(pictures) != 1:
            raise Failure(f"'{self.question}': {len(pictures)} pictures named '{picture_name}' among "
                          f"{[p.name for p in self.pictures]}")
        px, py, pw, ph = extents(pictures[0])
        best = None
        for label in self.letters:
            lx, ly, lw, lh = extents(label)
            same_row = py <= ly + lh // 2 <= py + ph
            if same_row and lx + lw <= px and (best is None or lx > best[0]):
                best = (lx, label.name)
        if best is None:
            raise Failure(f"'{self.question}': no letter beside the picture '{picture_name}'")
        # The labels may write a letter otherwise than the answer items do (in Russian the first label is a
        # Latin "a", the items all Cyrillic): the item at the label's position.
        return LETTERS[POSITIONS.index(best[1])] if best[1] in POSITIONS else best[1]

    def right_answer(self):
        if self.question not in KEY:
            raise Failure(f"an unknown question '{self.question}'")
        key = KEY[self.question]
        if self.answers == LETTERS:
            # Four pictures at the four lettered places, whichever way they were shuffled.
            beside = {picture.name: self.letter_beside(picture.name) for picture in self.pictures}
            if len(beside) != 4 or sorted(beside.values()) != sorted(LETTERS):
                raise Failure(f"'{self.question}': the pictures stand at {beside}")
            return beside.get(key) or self.letter_beside(key)
        if self.answers.count(key) != 1:
            raise Failure(f"'{self.question}': the right answer '{key}' is not once among {self.answers}")
        return key

    def a_wrong_answer(self, preferred=None):
        right = self.right_answer()
        if preferred is not None:
            if preferred == right or preferred not in self.answers:
                raise Failure(f"'{self.question}': '{preferred}' is no wrong answer among {self.answers}")
            return preferred
        return next(a for a in self.answers if a != right)

    def select(self, answer):
        item = self.items[self.answers.index(answer)]
        act(item, "Toggle")
        wait_for(f"'{answer}' to be the one selected answer of '{self.question}'",
                 lambda: self.selected() == [answer])


class Quiz:
    """The quiz dialog of one work as a screen reader finds it: a tab per question, a page per tab."""

    def __init__(self, session, work):
        self.session, self.tree = session, session.tree
        self.key = KEYS[work]
        self.dialog = wait_for("the quiz dialog", self.find_dialog, seconds=WINDOW_SECONDS)
        # Found once: a walk over every page asks the bus some hundred questions.
        nodes = list(walk(self.dialog))
        tab_lists = [n for n in nodes if role(n) == pyatspi.ROLE_PAGE_TAB_LIST]
        page_stacks = [n for n in nodes if role(n) == pyatspi.ROLE_LAYERED_PANE]
        if len(tab_lists) != 1 or len(page_stacks) != 1:
            raise Failure(f"{len(tab_lists)} tab lists and {len(page_stacks)} page stacks in the quiz")
        self.tab_list, self.page_stack = tab_lists[0], page_stacks[0]
        self.tabs = [n for n in children(self.tab_list) if role(n) == pyatspi.ROLE_PAGE_TAB]
        names = [t.name for t in self.tabs]
        if names != [tab_name(k) for k in range(1, len(names) + 1)]:
            raise Failure(f"the quiz's tabs read {names}")

    def find_dialog(self):
        return self.tree.top_window(lambda t: t.startswith(QUIZ_CAPTION))

    def error_box(self):
        return self.tree.top_window(lambda t: t == ERROR_TITLE, roles=(pyatspi.ROLE_ALERT,))

    def open_page(self, k):
        """Opens the page under tab k (1-based, "Вопрос k") and returns what is on it."""
        tab = self.tabs[k - 1]
        act(tab, "Press")
        # The tab list is named after its current tab (its tabs carry no "selected" state).
        wait_for(f"tab {tab.name} to be the current one", lambda: self.tab_list.name == tab.name)
        return wait_for(f"the page of tab {tab.name}", self.shown_page)

    def shown_page(self):
        pages = [p for p in children(self.page_stack) if has_state(p, pyatspi.STATE_SHOWING)]
        return Page(pages[0]) if len(pages) == 1 else None

    def pages(self):
        return [Page(node) for node in children(self.page_stack)]

    def focus(self):
        """The control of the quiz that has the keyboard focus, or None. The current tab always reads as
        focused, and so does the page control while its tab list has the focus; neither counts."""
        found = [n for n in focused_shown(self.dialog) if role(n) != pyatspi.ROLE_PAGE_TAB]
        if len(found) == 2 and self.tab_list.name in [n.name for n in found]:
            found = [n for n in found if role(n) == pyatspi.ROLE_PAGE_TAB_LIST]
        return found[0] if len(found) == 1 else None

    def tab_to(self, what, test, presses=8):
        """Presses Tab until the focus is on a control that passes `test`, and returns that control. Every
        press must move the focus, and within `presses` presses it must get there."""
        here = wait_for("a control of the quiz to have the focus", self.focus)
        for _ in range(presses):
            if test(here):
                return here
            before = identity(here)

            def moved():
                now = self.focus()
                return now if now is not None and identity(now) != before else None

            self.session.x.key("Tab")
            here = wait_for(f"Tab to move the focus from {describe(here)}", moved)
        if test(here):
            return here
        raise Failure(f"{presses} presses of Tab did not bring the focus to {what}; it is on {describe(here)}")

    def button(self, caption):
        buttons = [n for n in children(self.dialog)
                   if role(n) == pyatspi.ROLE_PUSH_BUTTON and n.name == caption]
        if len(buttons) != 1:
            raise Failure(f"{len(buttons)} buttons '{caption}' in the quiz")
        return buttons[0]

    def answer(self, wrong=None, shots=None):
        """Selects the right answer on every page, except on a page whose question is a key of `wrong`;
        saves a picture of the dialog for each page whose question is a key of `shots`."""
        questions = []
        for k in range(1, len(self.tabs) + 1):
            page = self.open_page(k)
            questions.append(page.question)
            if wrong and page.question in wrong:
                answer = page.a_wrong_answer(wrong[page.question])
            else:
                answer = page.right_answer()
            log(f"{tab_name(k)}: {page.question} -> {answer}   [{' | '.join(page.answers)}]")
            page.select(answer)
            if shots and page.question in shots:
                self.session.screenshot(shots[page.question], self.dialog)
        self.check_questions(questions)
        # The selections must have survived the walk over the other pages.
        for k in range(1, len(self.tabs) + 1):
            page = self.open_page(k)
            if len(page.selected()) != 1:
                raise Failure(f"'{page.question}' lost its answer: {page.selected()}")

    def check_questions(self, questions):
        if sorted(questions) != sorted(self.key):
            raise Failure(f"the pages hold the questions {questions}, not those of the quiz")

    def wait_closed(self):
        outcome = wait_for("the quiz to close", lambda: "closed" if self.find_dialog() is None else
                           "refused" if self.error_box() is not None else None, seconds=WINDOW_SECONDS)
        if outcome == "refused":
            raise Failure("the quiz did not close: the error box came up")


# ---- the steps a student takes -------------------------------------------------------------------------------
class Student:
    """Runs the steps of a scenario: step_NAME(*arguments) for each ("NAME", *arguments) of the list."""

    def __init__(self, session):
        self.session, self.x, self.tree = session, session.x, session.tree

    def run(self, steps):
        for name, *arguments in steps:
            log(f"-- {name} {' '.join(map(str, arguments))}".rstrip())
            getattr(self, f"step_{name}")(*arguments)

    # -- helpers --
    def focus_window(self, title):
        """The X window and the accessible window of this title, the X window given the keyboard focus
        (there is no window manager to give it)."""
        window = self.x.wait_window(title)
        self.x.focus(window)
        return window, self.tree.window(title)

    def wait_focus_on(self, window, stop):
        """Waits for the focus on the control `stop`: its accessible name, or (role, name), or (role, None)
        for a control whose name is its content (a combo box reads as its current item)."""
        role_name, name = stop if isinstance(stop, tuple) else (None, stop)
        wanted = None if role_name is None else getattr(pyatspi, f"ROLE_{role_name.upper().replace(' ', '_')}")

        def there():
            node = Tree.focused(window)
            return (node is not None and (name is None or node.name == name) and
                    (wanted is None or role(node) == wanted) and node)

        return wait_for(f"the focus on {stop} in '{window.name}'", there)

    def tabs(self, window, stops, key="Tab"):
        """Tab (or Shift+Tab) once for every stop: the focus must land on each control in turn."""
        for stop in stops:
            self.x.key(key)
            self.wait_focus_on(window, stop)

    def wait_checked(self, node):
        wait_for(f"'{node.name}' to be checked", lambda: has_state(node, pyatspi.STATE_CHECKED))

    def pane(self, main, name):
        """The rectangle of the screen that the plot pane of this accessible name (or name prefix: the
        plot's name carries its title once drawn) shows below the plot title, which lies over the top
        rows of both panes."""
        panes = [n for n in walk(main) if role(n) in (pyatspi.ROLE_FILLER, pyatspi.ROLE_IMAGE) and
                 (n.name == name or n.name.startswith(name + ": "))]
        if len(panes) != 1:
            raise Failure(f"{len(panes)} plot panes '{name}' in the main window")
        x, y, w, h = extents(panes[0])
        return x, y + TITLE_ROWS, w, h - TITLE_ROWS

    def wait_picture(self, what, rectangle, test):
        """Waits until the colours in the rectangle pass test(picture), which returns a failure text or
        None: the program paints when it gets to it."""
        last = []

        def probe():
            picture = self.x.picture(*rectangle)
            last[:] = [test(picture)]
            return last[0] is None

        try:
            wait_for(what, probe)
        except Failure as failure:
            raise Failure(f"{failure}: {last[0] if last else 'no picture'}") from None

    # -- the About box and the chooser --
    def step_about(self, how):
        assert how == "enter"
        window, _ = self.focus_window(ABOUT_TITLE)
        self.x.key("Return")
        self.x.wait_gone(window, "the About box (Enter)")

    def step_choose(self, work, how):
        window, chooser = self.focus_window(CHOOSER_TITLE)
        item = Tree.find(chooser, "radio button", WORKS[work])
        if how == "mouse":
            if not has_state(item, pyatspi.STATE_CHECKED):
                self.x.click(*centre(item))
                self.wait_checked(item)
            self.x.click(*centre(Tree.find(chooser, "push button", T["chooser.bGo.text"])))
        else:
            # From the preset second work: Up to the first, Tab to "Выбрать", Enter on it.
            if work == 0:
                self.x.key("Up")
                self.wait_checked(item)
            self.tabs(chooser, [T["chooser.bGo.text"]])
            self.x.key("Return")
        self.x.wait_gone(window, "the work chooser")

    # -- the bench --
    def step_bench(self, mode):
        """The main window shows the bench in this mode: "absorption" (spectrum-type selector shown, no
        voltage group) or "emission" (selector hidden, voltage group shown)."""
        self.x.wait_window(MAIN_TITLE)
        main = self.tree.window(MAIN_TITLE)
        panels = {n.name: n for n in walk(main) if role(n) == pyatspi.ROLE_PANEL}
        type_group, voltage_group = T["bench.rg_Type.caption"], T["bench.GroupBox3.caption"]
        for name in (type_group, voltage_group):
            if name not in panels:
                raise Failure(f"no group '{name}' in the main window, only {sorted(panels)}")
        expected = {"absorption": {type_group: True, voltage_group: False},
                    "emission": {type_group: False, voltage_group: True},
                    "both": {type_group: True, voltage_group: True}}[mode]
        for name, shown in expected.items():
            if has_state(panels[name], pyatspi.STATE_SHOWING) != shown:
                raise Failure(f"{mode}: the group '{name}' is {'hidden' if shown else 'shown'}")
        log(f"the main window is in {mode} mode: {expected}")

    def step_plot(self, how):
        """"Получить" pressed by a click or from the keyboard (Tab from the spectrum type to the element,
        Tab to the button, Space), then a red curve on white with blue axes in the plot pane."""
        _, main = self.focus_window(MAIN_TITLE)
        if how == "mouse":
            self.x.click(*centre(Tree.find(main, "push button", T["bench.bbGo.text"])))
        else:
            self.tabs(main, [("combo box", None), T["bench.bbGo.text"]])
            self.x.key("space")

        def plotted(picture):
            red, blue, white = picture.count(RED), picture.count(BLUE), picture.count(WHITE)
            if red > 300 and blue > 300 and white > 80000:
                log(f"plot pane: {red} red, {blue} blue, {white} white pixels")
                return None
            return f"{red} red (> 300), {blue} blue (> 300), {white} white (> 80000) pixels"

        self.wait_picture("a red curve on white with blue axes in the plot", self.pane(main, T["bench.imGraphics.name"]),
                          plotted)

    def step_tab(self, *names):
        self.tabs(self.tree.window(MAIN_TITLE), names)

    def step_back_tab(self, *names):
        self.tabs(self.tree.window(MAIN_TITLE), names, key="shift+Tab")

    def step_zoom(self):
        """Space on the focused "Увеличить": the zoomed curve comes."""
        main = self.tree.window(MAIN_TITLE)
        self.wait_focus_on(main, T["bench.bbZoom.text"])
        self.x.key("space")
        self.wait_picture("the zoomed curve", self.pane(main, T["bench.imZoom.name"]),
                          lambda p: None if p.count(RED) > 50 else f"{p.count(RED)} red pixels (> 50)")

    def step_zoom_click(self):
        """A click on the zoom button: the zoomed curve comes."""
        _, main = self.focus_window(MAIN_TITLE)
        self.x.click(*centre(Tree.find(main, "push button", T["bench.bbZoom.text"])))
        # At the cursor's first place the zoomed absorption curve is a short piece of line.
        self.wait_picture("the zoomed curve", self.pane(main, T["bench.imZoom.name"]),
                          lambda p: None if p.count(RED) > 20 else f"{p.count(RED)} red pixels (> 20)")

    def step_spectrum_type(self, index):
        """A click on the spectrum type `index` (0 absorption, 1 emission): it is checked."""
        _, main = self.focus_window(MAIN_TITLE)
        item = Tree.find(main, "radio button", T[f"bench.rg_Type.item.{index + 1}"])
        self.x.click(*centre(item))
        self.wait_checked(item)

    def step_cursor(self, name, offset):
        """The arrow Right `offset` times on the focused cursor scroll bar: its value follows."""
        main = self.tree.window(MAIN_TITLE)
        bar = self.wait_focus_on(main, name)
        start = bar.queryValue().currentValue
        self.x.key("Right", times=offset)
        wait_for(f"'{name}' to reach {start + offset}", lambda: bar.queryValue().currentValue == start + offset)

    def step_cursor_shown(self, pane, offset):
        """The cursor shows as a pink column (green XOR white) `offset` columns right of the curve's
        first column in the pane."""
        x, top, _, _ = self.pane(self.tree.window(MAIN_TITLE), pane)
        column = (x + CURVE_LEFT + offset, top + 20, 1, 280)
        self.wait_picture(f"the cursor of '{pane}' at offset {offset}", column,
                          lambda p: None if p.count(PINK) > 200 else f"{p.count(PINK)} pink pixels (> 200)")

    def step_screenshot(self):
        self.session.screenshot()

    def step_close(self):
        """The main window's close box: WM_DELETE_WINDOW."""
        self.x.ask_to_close(self.x.wait_window(MAIN_TITLE))

    def step_exit(self, status, never_shows=None):
        got = self.session.exit_status(never_shows=never_shows)
        if got != status:
            raise Failure(f"exit status {got}, expected {status}")
        log(f"the program ended with status {got}")

    # -- the quizzes, answered as a screen reader user answers them --
    def step_quiz_pass(self, work):
        """Every answer right, "Готово", and the quiz closes."""
        quiz = Quiz(self.session, work)
        caption = quiz.dialog.name
        quiz.answer(shots=SHOTS)
        act(quiz.button(T["quiz.bOk.text"]), "Press")
        quiz.wait_closed()
        log(f"the quiz '{caption}' closed after the right answers")

    def step_quiz_fail(self, work):
        """Every answer right but one (WRONG), "Готово": the error box, dismissed with Enter; then the
        caption of the next attempt, and every answer cleared."""
        quiz = Quiz(self.session, work)
        if quiz.dialog.name != QUIZ_CAPTION:
            raise Failure(f"the first attempt's caption reads '{quiz.dialog.name}'")
        quiz.answer(wrong=WRONG)
        act(quiz.button(T["quiz.bOk.text"]), "Press")

        box = wait_for("the error box", quiz.error_box, seconds=WINDOW_SECONDS)
        texts = [n.name for n in walk(box) if role(n) == pyatspi.ROLE_LABEL and n.name]
        if T["quiz.wrong"] not in texts:
            raise Failure(f"the error box says {texts}")
        buttons = [n.name for n in walk(box) if role(n) == pyatspi.ROLE_PUSH_BUTTON]
        if buttons != ["OK"]:
            raise Failure(f"the error box has the buttons {buttons}")
        self.session.screenshot("error-box")
        window = self.x.wait_window(ERROR_TITLE)
        self.x.focus(window)
        self.x.key("Return")
        self.x.wait_gone(window, "the error box")
        wait_for("the error box to leave the accessibility tree", lambda: quiz.error_box() is None)

        quiz = Quiz(self.session, work)
        expected = RETRY_CAPTION + "2"
        if quiz.dialog.name != expected:
            raise Failure(f"after the failure the caption reads '{quiz.dialog.name}', expected '{expected}'")
        for k in range(1, len(quiz.tabs) + 1):
            page = quiz.open_page(k)
            if page.selected():
                raise Failure(f"'{page.question}' kept the answer {page.selected()} after the failure")
        quiz.open_page(1)
        self.session.screenshot("after-failure", quiz.dialog)
        log(f"the error box came and went; the caption reads '{quiz.dialog.name}'; no answer kept")

    def step_quiz_quit(self, work):
        quiz = Quiz(self.session, work)
        if len(quiz.tabs) != len(quiz.key):
            raise Failure(f"{len(quiz.tabs)} pages, expected {len(quiz.key)}")
        act(quiz.button(T["quiz.bQuit.text"]), "Press")
        quiz.wait_closed()
        log(f"the quiz closed after '{T['quiz.bQuit.text']}'")

    def step_quiz_keys(self, work):
        """As quiz_pass, by the keyboard alone: the tree is only read, and every action is a key."""
        self.x.focus(self.x.wait_window(QUIZ_CAPTION))
        quiz = Quiz(self.session, work)
        questions = []
        for k in range(1, len(quiz.tabs) + 1):
            if k > 1:
                self.x.key("ctrl+Tab")  # from wherever the focus is on the page
                wait_for(f"Ctrl+Tab to bring tab {tab_name(k)}", lambda: quiz.tab_list.name == tab_name(k))
            page = wait_for(f"the page of tab {tab_name(k)}", quiz.shown_page)
            if k > 1:
                # The focus went along to the page that came: Tab goes on from there.
                on_page = [identity(n) for n in walk(page.node)]
                wait_for(f"the focus to be on the page of '{page.question}'",
                         lambda: (here := quiz.focus()) is not None and identity(here) in on_page)
            questions.append(page.question)
            answer = page.right_answer()
            items = [identity(item) for item in page.items]
            here = quiz.tab_to(f"the answers of '{page.question}'", lambda n: identity(n) in items)
            # The group is one stop of Tab; the arrows move the focus and the selection together.
            for _ in range(2 * len(page.items)):
                if page.selected() == [answer]:
                    break
                before = page.selected()

                def moved_on():
                    now, chosen = quiz.focus(), page.selected()
                    return now if now is not None and chosen != before and chosen == [now.name] else None

                self.x.key("Down")
                here = wait_for(f"Down to select the next answer of '{page.question}' and take the focus",
                                moved_on)
            if page.selected() != [answer]:
                raise Failure(f"the arrows did not reach '{answer}' of '{page.question}': {page.selected()}")
            log(f"{tab_name(k)}: {page.question} -> {answer}   (focus on {describe(here)})")
        quiz.check_questions(questions)
        # Read, not visited again: every page's answer must have survived the page changes.
        for page in quiz.pages():
            if page.selected() != [page.right_answer()]:
                raise Failure(f"'{page.question}' now has {page.selected()}")
        done = T["quiz.bOk.text"]
        quiz.tab_to(f"'{done}'", lambda n: role(n) == pyatspi.ROLE_PUSH_BUTTON and n.name == done)
        self.x.key("Return")
        quiz.wait_closed()
        log("the quiz closed after the right answers, given by keys alone")


# ---- the scenarios -------------------------------------------------------------------------------------------
class Scenario:
    def __init__(self, about, steps, skip_quiz=False, language=None):
        self.about, self.steps, self.skip_quiz = about, steps, skip_quiz
        self.language = language  # None: the program's own, Russian


# Where the About box and the bench by mouse open and close every scenario, these are their steps.
START = [("about", "enter")]
END = [("screenshot",), ("close",), ("exit", 0)]

SCENARIOS = {
    "work0-absorption": Scenario(
        "the absorption bench of work 0, the quiz skipped, \"Получить\" clicked",
        START + [("choose", 0, "mouse"), ("bench", "absorption"), ("plot", "mouse")] + END, skip_quiz=True),
    "work1-emission": Scenario(
        "the emission bench of work 1, the quiz skipped, \"Получить\" clicked",
        START + [("choose", 1, "mouse"), ("bench", "emission"), ("plot", "mouse")] + END, skip_quiz=True),
    "keyboard-only": Scenario(
        "the whole flow from the keyboard alone, in the windows' tab order: About box, chooser (work 0), "
        "the bench (plot, main cursor, zoom, zoom cursor)",
        START + [("choose", 0, "keys"), ("bench", "absorption"), ("plot", "keys"),
                 ("tab", "Увеличить", "Курсор спектра"), ("cursor", "Курсор спектра", 20),
                 ("back_tab", "Увеличить"), ("zoom",),
                 ("tab", "Курсор спектра", "Курсор увеличенного спектра"),
                 ("cursor", "Курсор увеличенного спектра", 30), ("screenshot",),
                 ("cursor_shown", "Спектр", 20), ("cursor_shown", "Увеличенный спектр", 30),
                 ("close",), ("exit", 0)], skip_quiz=True),
    "quiz0-pass": Scenario(
        "the characteristic-spectra quiz answered right, then the bench",
        START + [("choose", 0, "mouse"), ("quiz_pass", 0), ("bench", "absorption"), ("plot", "mouse")] + END),
    "quiz1-pass": Scenario(
        "the bremsstrahlung quiz answered right, then the bench",
        START + [("choose", 1, "mouse"), ("quiz_pass", 1), ("bench", "emission"), ("plot", "mouse")] + END),
    "quiz-fail-then-pass": Scenario(
        "the bremsstrahlung quiz once wrong (a wrong letter on a picture question), then right: the pictures "
        "have moved by then, and are found afresh",
        START + [("choose", 1, "mouse"), ("quiz_fail", 1), ("quiz_pass", 1), ("bench", "emission"),
                 ("close",), ("exit", 0)]),
    "quiz-quit": Scenario(
        "the quiz left by \"Выход\": the program ends with status 0 and never shows the bench",
        START + [("choose", 0, "mouse"), ("quiz_quit", 0), ("exit", 0, MAIN_TITLE)]),
    "english": Scenario(
        "the whole exercise in English (LANGUAGE=en), every control found by its English name: the "
        "characteristic-spectra quiz once wrong, then right; the absorption spectrum and its zoom; the "
        "emission spectrum",
        START + [("choose", 0, "mouse"), ("quiz_fail", 0), ("quiz_pass", 0), ("bench", "absorption"),
                 ("plot", "mouse"), ("zoom_click",), ("spectrum_type", 1), ("bench", "both"), ("plot", "mouse"),
                 ("screenshot",), ("close",), ("exit", 0)], language="en"),
    "quiz0-keyboard": Scenario(
        "the characteristic-spectra quiz passed from the keyboard alone, then the plot by keys",
        START + [("choose", 0, "keys"), ("quiz_keys", 0), ("bench", "absorption"), ("plot", "keys")] + END),
}


def main():
    parser = argparse.ArgumentParser(description="End-to-end tests of the program in Xvfb.")
    parser.add_argument("scenario", nargs="?", choices=sorted(SCENARIOS))
    parser.add_argument("--program", help="the program under test")
    parser.add_argument("--output", help="where the screenshots and the program's output go")
    parser.add_argument("--skip-argument", default="", help="the command-line word that skips the quiz")
    parser.add_argument("--key-program", help="xray-quiz-key, which prints the quizzes' key")
    parser.add_argument("--list", action="store_true", help="list the scenarios")
    options = parser.parse_args()
    if options.list:
        for name, scenario in SCENARIOS.items():
            print(f"{name}: {scenario.about}")
        return 0
    if not options.scenario or not options.program or not options.output or not options.key_program:
        parser.error("a scenario, --program, --output and --key-program are needed")
    scenario = SCENARIOS[options.scenario]
    use_language(scenario.language or "ru")
    load_key(options.key_program, scenario.language)
    if scenario.skip_quiz and not options.skip_argument:
        parser.error(f"{options.scenario} needs --skip-argument")
    arguments = [options.skip_argument] if scenario.skip_quiz else []
    os.makedirs(options.output, exist_ok=True)
    for old in os.listdir(options.output):  # every picture left is one of this run
        if old.startswith(options.scenario) and old.endswith(".png"):
            os.remove(os.path.join(options.output, old))

    def out_of_time(number, _frame):
        raise OutOfTime(f"out of time ({SCENARIO_SECONDS} s)" if number == signal.SIGALRM else
                        f"stopped by signal {number}")

    for number in (signal.SIGALRM, signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, out_of_time)
    signal.alarm(SCENARIO_SECONDS)
    become_subreaper()
    log(f"{options.scenario}: {scenario.about}")
    try:
        with Session(options.program, arguments, options.output, options.scenario, scenario.language) as session:
            Student(session).run(scenario.steps)
    except (Failure, OutOfTime):
        return 1
    log(f"PASS ({options.scenario})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
