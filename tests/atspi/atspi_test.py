"""A screen reader's view of the window: modshelf_atspi_demo puts a fixed tree on a private
accessibility bus; pyatspi (what screen readers are built on) finds the app, reads the tree
(roles, names, states, bounds, values) in English and in Arabic, invokes "Install" by its action
and follows the events to the next screen, then goes back. Also: without a reachable bus, or
with accessibility off, the app prints nothing and serves nothing.

usage: /usr/bin/python3 atspi_test.py DEMO   (inside a D-Bus session and an X display)
"""

import os
import select
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi, GLib  # noqa: E402

import reading  # noqa: E402
from reading import check, failures, pump, states, walk  # noqa: E402

DEMO = sys.argv[1]
WAIT = 20  # seconds any one step may take on a loaded machine
ORIGIN = (20, 30)  # the app screen's place in the demo's window
SCREEN_W = 360

NAMES = {
    "en": {"title": "ModShelf", "heading": "Add-ons", "list": "Add-on list", "castle": "Castle pack",
           "install": "Install", "rate": "Rate us", "knight": "Knight skin", "progress": "Download",
           "installing": "Installing", "back": "Back", "toast": "Saved to Gallery"},
    "ar": {"title": "ModShelf", "heading": "الإضافات", "list": "قائمة الإضافات", "castle": "حزمة القلعة",
           "install": "تثبيت", "rate": "قيّمنا", "knight": "مظهر الفارس", "progress": "التنزيل",
           "installing": "جارٍ التثبيت", "back": "رجوع", "toast": "تم الحفظ في المعرض"},
}

SHOWN = {"showing", "visible", "enabled", "sensitive"}
CONTROL = SHOWN | {"focusable"}
# Per screen: depth, role, name, states (the window's "active" depends on the X server's focus
# and is left out), id, bounds in the app screen's pixels as laid out left to right (None: the
# window, whose bounds are the window's own).
LIST_SCREEN = [
    (0, "frame", "title", SHOWN, "1", None),
    (1, "heading", "heading", SHOWN, "2", (10, 10, 340, 40)),
    (1, "list", "list", SHOWN, "3", (0, 60, 360, 420)),
    (2, "push button", "castle", CONTROL | {"focused"}, "4", (10, 70, 340, 80)),
    (2, "push button", "install", CONTROL, "5", (10, 160, 340, 80)),
    (2, "push button", "rate", {"showing", "visible", "focusable"}, "11", (10, 250, 165, 60)),
    (2, "image", "knight", SHOWN | {"selected"}, "6", (185, 250, 165, 160)),
    (1, "progress bar", "progress", SHOWN, "7", (10, 600, 340, 20)),
]
INSTALL_SCREEN = [
    (0, "frame", "title", SHOWN, "1", None),
    (1, "push button", "back", CONTROL | {"focused"}, "9", (10, 10, 100, 60)),
    (1, "heading", "installing", SHOWN, "2", (120, 10, 230, 60)),
    (1, "progress bar", "progress", SHOWN, "7", (10, 300, 340, 20)),
    (1, "label", "castle", SHOWN, "10", (10, 100, 340, 40)),
]

EVENTS = ("object:children-changed", "object:state-changed:focused", "object:property-change:accessible-name",
          "object:property-change:accessible-value", "object:bounds-changed", "object:announcement")

def wait_for(predicate, what):
    return bool(reading.wait_for(predicate, what, WAIT))


class Demo:
    def __init__(self, language, env=None):
        self.err = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([DEMO, "--language", language], stdout=subprocess.PIPE,
                                        stderr=self.err, text=True, env=env)
        self.lines = []

    def line(self):
        ready, _, _ = select.select([self.process.stdout], [], [], WAIT)
        text = self.process.stdout.readline() if ready else ""
        self.lines.append(text.rstrip("\n"))
        return self.lines[-1]

    def finish(self, stop=True):
        """Stops the demo (SIGTERM, as a desktop session ends it) or waits for its end; its exit
        status, its output lines and its standard error."""
        if stop and self.process.poll() is None:
            self.process.terminate()
        try:
            out, _ = self.process.communicate(timeout=WAIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, _ = self.process.communicate()
            check(False, "the demo did not end: %r" % (self.lines + out.splitlines()))
        self.err.seek(0)
        return self.process.returncode, self.lines + out.splitlines(), self.err.read()


def find_app():
    found = []

    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "ModShelf" and app.childCount == 1:
                found.append(app)
                return True
        return False

    return found[0] if wait_for(look, "the app on the accessibility bus") else None


def extents(obj, coords):
    r = obj.queryComponent().getExtents(coords)
    return (r.x, r.y, r.width, r.height)


def expected_rect(window, bounds, language):
    x, y, w, h = bounds
    if language == "ar":
        x = SCREEN_W - x - w
    return (window[0] + ORIGIN[0] + x, window[1] + ORIGIN[1] + y, w, h)


def read_screen(frame, screen, names, window, language, label):
    """Compares the window's tree with a screen's table; returns the objects by id."""
    objects = {}
    seen = [(depth, obj) for depth, obj in walk(frame)]
    check(len(seen) == len(screen), "%s: %d objects, expected %d: %s" % (
        label, len(seen), len(screen), [(o.getRoleName(), o.name) for _, o in seen]))
    for (depth, obj), (want_depth, role, key, want_states, ident, bounds) in zip(seen, screen):
        what = "%s: %s %r" % (label, role, names[key])
        check((depth, obj.getRoleName(), obj.name) == (want_depth, role, names[key]),
              "%s: found %s %r at depth %d" % (what, obj.getRoleName(), obj.name, depth))
        check(states(obj) == want_states, "%s: states %s, expected %s" % (what, sorted(states(obj)), sorted(want_states)))
        check(obj.accessibleId == ident, "%s: id %r, expected %r" % (what, obj.accessibleId, ident))
        want = tuple(window) if bounds is None else expected_rect(window, bounds, language)
        check(extents(obj, pyatspi.DESKTOP_COORDS) == want,
              "%s: on the desktop at %s, expected %s" % (what, extents(obj, pyatspi.DESKTOP_COORDS), want))
        in_window = (0, 0, want[2], want[3]) if bounds is None else (want[0] - window[0], want[1] - window[1], want[2], want[3])
        check(extents(obj, pyatspi.WINDOW_COORDS) == in_window,
              "%s: in the window at %s, expected %s" % (what, extents(obj, pyatspi.WINDOW_COORDS), in_window))
        check(obj.objectLocale == language, "%s: locale %r" % (what, obj.objectLocale))
        interfaces = set(obj.get_interfaces())
        check(("Action" in interfaces) == (role == "push button"), "%s: interfaces %s" % (what, sorted(interfaces)))
        check(("Value" in interfaces) == (role == "progress bar"), "%s: interfaces %s" % (what, sorted(interfaces)))
        if "Action" in interfaces:
            action = obj.queryAction()
            check((action.nActions, action.getName(0)) == (1, "click"), "%s: actions" % what)
        objects[ident] = obj
    return objects


def value_of(obj):
    value = obj.queryValue()
    return value.currentValue, value.minimumValue, value.maximumValue, Atspi.Value.get_text(obj)


def session(language):
    names = NAMES[language]
    label = "[%s]" % language
    demo = Demo(language)
    words = demo.line().split()
    if not check(len(words) == 5 and words[0] == "window", "%s: the demo did not start: %r" % (label, demo.lines)):
        print(demo.finish())
        return
    window = tuple(int(w) for w in words[1:])
    app = find_app()
    if app is None:
        print(demo.finish())
        return
    check(app.getRoleName() == "application", "%s: the app's role is %s" % (label, app.getRoleName()))
    check(app.get_toolkit_name() == "ModShelf", "%s: toolkit %r" % (label, app.get_toolkit_name()))
    frame = app[0]
    objects = read_screen(frame, LIST_SCREEN, names, window, language, label + " list")
    check(value_of(objects["7"]) == (0, 0, 100, "0%"), "%s: progress %s" % (label, value_of(objects["7"])))
    # Mouse review: what is under a point of the desktop.
    install = objects["5"]
    x, y, w, h = extents(install, pyatspi.DESKTOP_COORDS)
    under = objects["3"].queryComponent().getAccessibleAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS)
    check(under is not None and under.accessibleId == "5", "%s: the list's child under Install's centre is %s" % (label, under))

    events = []
    for kind in EVENTS:
        pyatspi.Registry.registerEventListener(events.append, kind)

    def event_seen(kind, source_id=None, detail1=None, data=None):
        for e in events:
            try:
                if (e.type == kind and (source_id is None or e.source.accessibleId == source_id)
                        and (detail1 is None or e.detail1 == detail1) and (data is None or e.any_data == data)):
                    return True
            except GLib.Error:
                pass
        return False

    # A disabled control's action does nothing (atk-bridge answers before it acts, so the answer
    # tells nothing: the demo's list of actions run does).
    objects["11"].queryAction().doAction(0)
    check(install.queryAction().doAction(0), "%s: Install's action was refused" % label)
    wait_for(lambda: event_seen("object:announcement", data=names["toast"]), label + " the toast's announcement")
    wait_for(lambda: event_seen("object:state-changed:focused", "9", 1), label + " focus on Back")
    check(event_seen("object:children-changed:remove", "1"), "%s: no child removed from the window" % label)
    check(event_seen("object:children-changed:add", "1"), "%s: no child added to the window" % label)
    check(event_seen("object:property-change:accessible-value", "7"), "%s: no value change of the progress bar" % label)
    check(event_seen("object:property-change:accessible-name", "2"), "%s: no name change of the heading" % label)
    check(event_seen("object:bounds-changed", "7"), "%s: no bounds change of the progress bar" % label)
    objects = read_screen(frame, INSTALL_SCREEN, names, window, language, label + " install")
    check(value_of(objects["7"]) == (40, 0, 100, "40%"), "%s: progress %s" % (label, value_of(objects["7"])))
    # What left the tree (the install screen read above holds it no more) is defunct a few seconds
    # later: a screen reader that holds it may still read its ancestors as the focus moves on.

    def defunct():
        try:
            return "defunct" in states(install)
        except GLib.Error:
            return True
    wait_for(defunct, label + " the list's Install becoming defunct")

    events.clear()
    check(objects["9"].queryAction().doAction(0), "%s: Back's action was refused" % label)
    wait_for(lambda: event_seen("object:state-changed:focused", "4", 1), label + " focus on the first add-on")
    read_screen(frame, LIST_SCREEN, names, window, language, label + " list again")
    for kind in EVENTS:
        pyatspi.Registry.deregisterEventListener(events.append, kind)

    code, lines, err = demo.finish()
    check(code == 0, "%s: the demo ended with %s" % (label, code))
    check(err == "", "%s: the demo wrote to standard error: %r" % (label, err))
    check([l for l in lines if l.startswith("activate")] == ["activate 5", "activate 9"],
          "%s: actions run: %s" % (label, lines))
    check("live nodes 0" in lines, "%s: objects left alive after stopping: %s" % (label, lines))


def quiet_without(label, env):
    demo = Demo("en", env)
    code, lines, err = demo.finish(stop=False)
    check(code == 0 and lines == ["accessibility: off"] and err == "",
          "%s: exit %s, output %r, standard error %r" % (label, code, lines, err))


def quiet_cases():
    no_bus = {k: v for k, v in os.environ.items()
              if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR")}
    quiet_without("no session bus", no_bus)
    quiet_without("NO_AT_BRIDGE=1", dict(os.environ, NO_AT_BRIDGE="1"))
    # A session bus that offers no accessibility bus: libatspi's warning must not reach the terminal.
    with tempfile.TemporaryDirectory() as folder:
        config = os.path.join(folder, "session.conf")
        with open(config, "w") as f:
            f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"'
                    ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                    '<busconfig><type>session</type><listen>unix:dir=%s</listen><auth>EXTERNAL</auth>'
                    '<policy context="default"><allow send_destination="*" eavesdrop="true"/>'
                    '<allow eavesdrop="true"/><allow own="*"/></policy>'
                    '</busconfig>\n' % folder)
        bus = subprocess.Popen(["dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        try:
            quiet_without("a session bus without accessibility", dict(no_bus, DBUS_SESSION_BUS_ADDRESS=address))
        finally:
            bus.terminate()
            bus.wait()


def main():
    start = time.monotonic()
    # First, while no accessibility bus has been started on this X display: the bus launcher
    # also publishes the bus's address on the display, where libatspi looks too.
    quiet_cases()
    for language in ("en", "ar"):
        session(language)
    print("atspi_test: %s in %.1f s" % ("passed" if not failures else "%d failures" % len(failures),
                                        time.monotonic() - start), flush=True)
    return 1 if failures else 0


sys.exit(main())
