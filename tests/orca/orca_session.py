"""A real screen reader listening to the app: Debian's Orca on a private desktop of its own, what it
speaks read back from its debug file, and keys pressed as a player presses them.

    with OrcaSession([MODSHELF, "--language", "Arabic"], out_dir) as orca:
        orca.wait_spoken(r"dialog", 30)            # a new spoken line that matches
        orca.press("Tab", "Return")                # through the X server, into the window
        orca.wait_tree(shown("heading", "Ready"))  # the app's tree on the accessibility bus
        print(orca.spoken())                       # every line spoken so far

The desktop is a virtual X display (Xvfb, its number read from -displayfd, which is also its ready
signal), a D-Bus session bus with the accessibility bus on it (at-spi-bus-launcher), speech-
dispatcher with the espeak-ng module playing into ALSA's null device, Orca (orca_launcher.py), then
the app's window, all with HOME and XDG_RUNTIME_DIR in a temporary folder. Each session has its
own bus and so its own Orca: sessions can run side by side. pyatspi binds a process to one bus,
so a process holds one session.

Run with Debian's /usr/bin/python3 (pyatspi, speechd). Everything started ends on close, after a
failure or on SIGTERM/SIGHUP too: the session's processes carry a marker in their environment,
and whatever still carries it is ended, so nothing is left behind. Files: OUT_DIR/orca-debug.txt
(Orca's log, with every SPEECH OUTPUT line) and OUT_DIR/NAME.log for each process's output.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time

WAIT = 30  # seconds a start-up step may take on a loaded machine
STOP = 10  # seconds a process has to end after SIGTERM, before SIGKILL
SCREEN = "1280x1024x24"
MARKER = "MODSHELF_ORCA_SESSION"
LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launcher.py")

# What the session needs: a file or command, and the Debian package that brings it.
NEEDED = [
    ("Xvfb", "xvfb"),
    ("dbus-daemon", "dbus-daemon"),
    ("dbus-send", "dbus-bin"),
    ("/usr/libexec/at-spi-bus-launcher", "at-spi2-core"),
    ("/usr/libexec/at-spi2-registryd", "at-spi2-core"),
    ("/usr/bin/orca", "orca"),
    ("speech-dispatcher", "speech-dispatcher"),
    ("/usr/lib/speech-dispatcher-modules/sd_espeak-ng", "speech-dispatcher-espeak-ng"),
    ("xdotool", "xdotool"),
]
MODULES = [("pyatspi", "python3-pyatspi"), ("speechd", "python3-speechd")]

SPEECHD_CONF = """\
LogDir "{log}"
LogLevel 3
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
AudioOutputMethod "alsa"
"""
# Every sound goes to ALSA's null device: espeak-ng speaks, nothing is played.
ASOUNDRC = """\
pcm.!default { type null }
ctl.!default { type hw card 0 }
"""
# "SPEECH OUTPUT: 'text'", then the voice: " voice=NAME" or its settings as a dict.
SPEECH = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)'(?: voice=\S+|\{.*\})?\s*$", re.S)
CONTINUED = " " * 18  # Orca's indent of the further lines of a logged text


class OrcaError(AssertionError):
    """A step failed; the message ends with the last lines Orca spoke."""


def missing_packages():
    """What is not installed, as 'what (Debian package)'."""
    missing = []
    for what, package in NEEDED:
        if not (os.path.exists(what) if what.startswith("/") else shutil.which(what)):
            missing.append("%s (%s)" % (what, package))
    for module, package in MODULES:
        probe = subprocess.run(["/usr/bin/python3", "-c", "import " + module],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if probe.returncode != 0:
            missing.append("%s for /usr/bin/python3 (%s)" % (module, package))
    return missing


def parse_spoken(text):
    """The texts of the SPEECH OUTPUT lines of an Orca debug log, in order."""
    entries = []
    for line in text.split("\n"):
        if line.startswith(CONTINUED) and entries and entries[-1] is not None:
            entries[-1] += "\n" + line[len(CONTINUED):]
        else:
            entries.append(line if " - " in line[:20] else None)
    matches = (SPEECH.match(entry) for entry in entries if entry)
    return [match.group(1) for match in matches if match]


def walk(obj):
    """The object and everything below it, in reading order."""
    stack = [obj]
    while stack:
        obj = stack.pop()
        yield obj
        stack.extend(reversed([child for child in obj if child is not None]))


def shown(role, name):
    """A predicate for wait_tree: the object of that role ("push button", "heading", ...) and name."""

    def look(frame):
        return next((obj for obj in walk(frame) if obj.getRoleName() == role and obj.name == name), None)

    return look


class OrcaSession:
    """The app under Orca on a private desktop; see the module's text."""

    def __init__(self, app, out_dir, window_size="540x960", name="orca"):
        self.app_command = list(app) + ["--window-size", window_size]
        self.out = out_dir
        self.name = name
        self.debug_file = os.path.join(out_dir, "orca-debug.txt")
        self.cursor = 0  # lines of spoken() that wait_spoken no longer looks at
        self.root = None  # the temporary folder
        self.env = None
        self.processes = []  # (what, Popen), in the order they were started
        self.app = None
        self.window = None  # the app's X window id
        self.pyatspi = None
        self.glib = None
        self.signals = {}

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    # Starting and ending.

    def start(self):
        if threading.current_thread() is threading.main_thread():
            for number in (signal.SIGTERM, signal.SIGHUP):
                self.signals[number] = signal.signal(number, self._on_signal)
        os.makedirs(self.out, exist_ok=True)
        self.root = tempfile.mkdtemp(prefix="modshelf-orca-")
        home, runtime = os.path.join(self.root, "home"), os.path.join(self.root, "runtime")
        speechd = os.path.join(home, ".config", "speech-dispatcher")
        log = os.path.join(self.root, "speechd-log")
        for folder in (home, runtime, speechd, log):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(log=log))
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write(ASOUNDRC)
        if os.path.exists(self.debug_file):
            os.remove(self.debug_file)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "LANG": "C.UTF-8",
            "GSETTINGS_BACKEND": "memory",
            # Under AddressSanitizer the system libraries keep memory to the end; errors still show.
            "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])),
            MARKER: self.root,
        }
        for key in ("UBSAN_OPTIONS", "TSAN_OPTIONS"):
            if key in os.environ:
                self.env[key] = os.environ[key]
        self._start_display()
        self._start_bus()
        self._start_speech()
        self._start_orca()
        self._start_app()

    def _on_signal(self, number, _frame):
        raise OrcaError("%s: ended by signal %d" % (self.name, number))

    def _spawn(self, what, command, **kwargs):
        with open(os.path.join(self.out, "%s.log" % what), "w") as log:
            process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       start_new_session=True, **kwargs)
        self.processes.append((what, process))
        return process

    def _spawn_reporting(self, what, command, option):
        """Starts a daemon that writes one line to the pipe given by `option` once it is ready."""
        read, write = os.pipe()
        try:
            self._spawn(what, command + [option % write], pass_fds=[write])
            os.close(write)
            write = None
            end = time.monotonic() + WAIT
            data = b""
            while b"\n" not in data:
                if not select.select([read], [], [], max(end - time.monotonic(), 0))[0]:
                    raise self.error("%s did not start within %d s" % (what, WAIT))
                chunk = os.read(read, 4096)
                if not chunk:
                    raise self.error("%s ended before it was ready (%s)" % (what, self._log(what)))
                data += chunk
            return data.split(b"\n", 1)[0].decode().strip()
        finally:
            os.close(read)
            if write is not None:
                os.close(write)

    def _start_display(self):
        number = self._spawn_reporting("xvfb", ["Xvfb", "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset",
                                                "-displayfd"], "%d")
        self.env["DISPLAY"] = ":" + number

    def _start_bus(self):
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._spawn_reporting(
            "dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                     "--address=unix:dir=" + self.env["XDG_RUNTIME_DIR"]], "--print-address=%d")
        self._spawn("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self._wait(self._accessibility_bus, "the accessibility bus (at-spi-bus-launcher)", WAIT)
        # pyatspi connects, once per process, to the bus its environment names: import it now.
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import gi
        gi.require_version("Atspi", "2.0")
        import pyatspi
        from gi.repository import GLib
        self.pyatspi, self.glib = pyatspi, GLib

    def _accessibility_bus(self):
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            env=self.env, capture_output=True, text=True)
        return reply.returncode == 0 and "true" in reply.stdout

    def _start_speech(self):
        # Started here rather than spawned by Orca's client, so it is one of ours and ends with us.
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self._spawn("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method", "unix_socket",
            "--socket-path", socket, "--config-dir", os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher"),
            "--pid-file", os.path.join(self.root, "speech-dispatcher.pid")])
        self._wait(lambda: os.path.exists(socket), "speech-dispatcher's socket", WAIT)

    def _start_orca(self):
        # No braille display is there: without braille Orca does not look for one every few seconds.
        self._spawn("orca", ["/usr/bin/python3", LAUNCHER, "--disable", "braille", "--debug-file", self.debug_file])
        self.wait_spoken(r"^Screen reader on\.$", WAIT, "Orca's start")

    def _start_app(self):
        self.app = self._spawn("app", self.app_command)
        self.wait_tree(lambda frame: frame, WAIT, "the app's window on the accessibility bus")
        self.window = self._wait(self._find_window, "the app's X window", WAIT)
        self._xdotool("windowfocus", "--sync", self.window)

    def _find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)],
                               env=self.env, capture_output=True, text=True)
        ids = found.stdout.split()
        return ids[0] if found.returncode == 0 and ids else None

    def close(self):
        """Ends the app, Orca and the desktop, then anything else of the session; never raises."""
        for what, process in reversed(self.processes):
            self._stop(process)
        self.processes = []
        if self.root:
            self._stop_strays(("%s=%s" % (MARKER, self.root)).encode())
            shutil.rmtree(self.root, ignore_errors=True)
            self.root = None
        for number, handler in self.signals.items():
            signal.signal(number, handler)
        self.signals = {}

    @staticmethod
    def _stop(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=STOP)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        # What it started and left in its process group goes with it.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except OSError:
            pass

    def _stop_strays(self, mark):
        """Ends every process that still carries the session's marker (SIGTERM, then SIGKILL)."""
        for number in (signal.SIGTERM, signal.SIGKILL):
            strays = self._strays(mark)
            for pid in strays:
                try:
                    os.kill(pid, number)
                except OSError:
                    pass
            end = time.monotonic() + STOP
            while strays and time.monotonic() < end:
                time.sleep(0.05)
                strays = self._strays(mark)
            if not strays:
                return

    @staticmethod
    def _strays(mark):
        found = []
        for entry in os.listdir("/proc"):
            if entry.isdigit() and int(entry) != os.getpid():
                try:
                    with open("/proc/%s/environ" % entry, "rb") as f:
                        if mark in f.read().split(b"\0"):
                            found.append(int(entry))
                except OSError:
                    pass
        return found

    # What the tests use.

    def press(self, *keys):
        """Presses the keys one after the other (X key names: Tab, shift+Tab, Return, Escape, Left, ...)
        through XTest, as a keyboard does, into the app's window. Later wait_spoken calls look only at
        lines spoken from now on; returns the index in spoken() where those start."""
        self.cursor = len(self.spoken())
        for key in keys:
            self._xdotool("key", key)
        return self.cursor

    def _xdotool(self, *args):
        done = subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True, text=True, timeout=WAIT)
        if done.returncode != 0:
            raise self.error("xdotool %s failed: %s" % (" ".join(args), done.stderr.strip()))

    def spoken(self):
        """Every line Orca has spoken so far, in order."""
        try:
            with open(self.debug_file, encoding="utf-8", errors="replace") as f:
                return parse_spoken(f.read())
        except FileNotFoundError:
            return []

    def wait_spoken(self, pattern, timeout=WAIT, what=None):
        """The first line spoken after the cursor (set by press, and moved past each line this returns)
        that matches the regular expression; an OrcaError after `timeout` seconds without one."""
        regex = re.compile(pattern)

        def look():
            lines = self.spoken()
            for index in range(self.cursor, len(lines)):
                if regex.search(lines[index]):
                    self.cursor = index + 1
                    return lines[index]
            return None

        return self._wait(look, what or "Orca to speak /%s/" % pattern, timeout)

    def wait_tree(self, predicate, timeout=WAIT, what="the app's tree to match"):
        """What predicate(frame) returns once it is true, for the app window's object on the bus."""

        def look():
            frame = self._app_frame()
            return predicate(frame) if frame is not None else None

        return self._wait(look, what, timeout)

    def _app_frame(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.app.pid and app.childCount:
                return app[0]
        return None

    def _wait(self, predicate, what, timeout):
        end = time.monotonic() + timeout
        while True:
            self._pump()
            for name, process in self.processes:
                if process.poll() is not None:
                    raise self.error("%s ended (exit %s) while waiting for %s; %s"
                                     % (name, process.returncode, what, self._log(name)))
            try:
                found = predicate()
            except Exception as e:  # an object that left the tree while it was read
                if self.glib is None or not isinstance(e, self.glib.Error):
                    raise
                found = None
            if found:
                return found
            if time.monotonic() >= end:
                raise self.error("timed out after %g s waiting for %s" % (timeout, what))
            time.sleep(0.05)

    def _pump(self):
        """Lets pyatspi take what the bus sent it (it reads from GLib's main context)."""
        if self.glib is not None:
            context = self.glib.MainContext.default()
            while context.pending():
                context.iteration(False)

    def _log(self, what):
        path = os.path.join(self.out, "%s.log" % what)
        try:
            with open(path, errors="replace") as f:
                tail = f.read()[-600:].strip()
        except OSError:
            tail = ""
        return "its output (%s): %s" % (path, tail or "(none)")

    def error(self, what, lines=12):
        """An OrcaError saying what failed, with the last lines spoken (> marks those after the cursor)."""
        spoken = self.spoken()
        first = max(len(spoken) - lines, 0)
        said = "\n".join("  %s '%s'" % (">" if i >= self.cursor else " ", spoken[i]) for i in range(first, len(spoken)))
        return OrcaError("%s: %s\nthe last lines Orca spoke (> after the cursor):\n%s"
                         % (self.name, what, said or "  (nothing)"))
