"""What the accessibility tests share: failures gathered and said as they come, GLib's main
context pumped so pyatspi delivers its events, waits with a deadline, and the tree walked."""

import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, flush=True)
    return condition


def pump(seconds=0.0):
    """Delivers the events that arrived (pyatspi dispatches them from GLib's main context)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(predicate, what, seconds):
    """What the predicate returns once it is true; a failure after `seconds` without."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            found = predicate()
            if found:
                return found
        except GLib.Error:
            pass
        time.sleep(0.02)
    check(False, "timed out waiting for " + what)
    return None


def walk(obj, depth=0):
    yield depth, obj
    for child in obj:
        if child is not None:
            yield from walk(child, depth + 1)


def states(obj):
    """The object's states; "active" depends on the X server's focus and is left out."""
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()} - {"active"}
