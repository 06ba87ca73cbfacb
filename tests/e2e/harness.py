#!/usr/bin/python3
# The end-to-end tests' harness: the program under test in an X server of its own (Xvfb) with its own
# session and accessibility buses (Session, Screen), its windows read through AT-SPI as a screen reader
# reads them (the tree functions, Tree), keys and clicks through XTEST, pictures of the screen, and the
# waits, each on a condition with a deadline (wait_for). It knows nothing of this program's windows or
# texts: the scenarios and the student who plays them are in e2e.py.
import array
import ctypes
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

# Deadlines, in seconds. They are long because a loaded machine may be slow; a passing run waits only as
# long as the program takes.
WINDOW_SECONDS = 60     # a window to show or to go
ACTION_SECONDS = 30     # the effect of one key, click or action
EXIT_SECONDS = 30       # the program to end once asked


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
