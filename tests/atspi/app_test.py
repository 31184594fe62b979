"""The app's own window as a screen reader reads it: modshelf in English and in Arabic, side by
side on a private accessibility bus. pyatspi finds each, reads the main list's tree (roles, names,
states, bounds mirrored in Arabic), invokes a mod's card and then "Install" by their actions, as a
screen reader's user does, and reads each next screen.

usage: /usr/bin/python3 app_test.py MODSHELF OUT_DIR   (inside a D-Bus session and an X display)
The trees read are written to OUT_DIR/tree-en.txt and OUT_DIR/tree-ar.txt.
"""

import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402

import reading  # noqa: E402
from reading import check, failures, states, walk  # noqa: E402

MODSHELF, OUT = sys.argv[1], sys.argv[2]
WAIT = 60  # seconds the start-up and any one step may take on a loaded machine

TEXTS = {
    "en": {"heading": "Add-ons", "list": "Add-ons", "card": "Mod Modern Tools Addon", "skins": "Skins",
           "rate": "Rate us", "share": "Share", "install": "Install", "guide": "How to install", "back": "Back"},
    "ar": {"heading": "الإضافات", "list": "الإضافات", "card": "Mod Modern Tools Addon", "skins": "السكنات",
           "rate": "قيّمنا", "share": "مشاركة", "install": "تثبيت", "guide": "طريقة التثبيت", "back": "رجوع"},
}
LANGUAGES = {"en": "English", "ar": "Arabic"}

def wait_for(predicate, what):
    return reading.wait_for(predicate, what, WAIT)


def window_extents(obj):
    r = obj.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return (r.x, r.y, r.width, r.height)


def named(frame, role, name):
    for _, obj in walk(frame):
        if obj.getRoleName() == role and obj.name == name:
            return obj
    return None


def describe(frame):
    lines = []
    for depth, obj in walk(frame):
        extra = sorted(states(obj) & {"focused", "selected", "focusable"})
        x, y, w, h = window_extents(obj)
        lines.append("%s%s \"%s\" [%d,%d %dx%d]%s" % ("  " * depth, obj.getRoleName(), obj.name, x, y, w, h,
                                                      "".join(" " + s for s in extra)))
    return "\n".join(lines) + "\n"


def find_frames():
    """The two apps on the bus, by the language their names are in."""
    frames = {}

    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "ModShelf" or app.childCount != 1:
                continue
            frame = app[0]
            for code, texts in TEXTS.items():
                if named(frame, "heading", texts["heading"]):
                    frames[code] = frame
        return len(frames) == len(TEXTS)

    wait_for(look, "both apps' main lists on the accessibility bus")
    return frames


def press(obj, what):
    action = obj.queryAction()
    check(action.nActions >= 1 and action.getName(0) == "click", "%s has no click action" % what)
    action.doAction(0)


def main():
    work = tempfile.mkdtemp()
    apps = []
    for code, language in LANGUAGES.items():
        err = open(os.path.join(OUT, "stderr-%s.txt" % code), "w")
        apps.append((code, err, subprocess.Popen(
            [MODSHELF, "--window-size", "540x960", "--language", language, "--ads-user", "finish",
             "--data", os.path.join(work, code, "data"), "--gallery", os.path.join(work, code, "gallery")],
            stdout=subprocess.DEVNULL, stderr=err)))
    try:
        frames = find_frames()
        for code, frame in frames.items():
            t = TEXTS[code]
            tree = describe(frame)
            with open(os.path.join(OUT, "tree-%s.txt" % code), "w") as f:
                f.write(tree)
            print("The main list, %s:\n%s" % (LANGUAGES[code], tree), flush=True)
            lst = named(frame, "list", t["list"])
            cards = [c for c in lst] if check(lst is not None, "%s: no list of add-ons" % code) else []
            check(len(cards) == 3 and all(c.getRoleName() == "list item" for c in cards),
                  "%s: the list holds %r" % (code, [(c.getRoleName(), c.name) for c in cards]))
            check(bool(cards) and cards[0].name.startswith(t["card"]), "%s: the first card reads %r" % (code, cards[0].name if cards else None))
            check(bool(cards) and "focused" in states(cards[0]), "%s: the focus does not start on the first card" % code)
            rate, share = named(frame, "push button", t["rate"]), named(frame, "push button", t["share"])
            if check(rate is not None and share is not None, "%s: no Rate us or Share button" % code):
                # Side by side in reading order: Rate us first, at the left in English, the right in Arabic.
                rx, sx = window_extents(rate)[0], window_extents(share)[0]
                check(rx < sx if code == "en" else rx > sx, "%s: Rate us at x %d, Share at x %d" % (code, rx, sx))
            for _, obj in walk(frame):
                if "focusable" in states(obj):
                    check(bool(obj.name), "%s: a %s without a name" % (code, obj.getRoleName()))
        # A screen reader's user opens the first add-on, then its Install, and reads each screen.
        for code, frame in frames.items():
            t = TEXTS[code]
            card = named(frame, "list", t["list"])
            if card is not None and card.childCount:
                press(card[0], "%s: the first card" % code)
        for code, frame in frames.items():
            t = TEXTS[code]
            install = wait_for(lambda: named(frame, "push button", t["install"]), "%s: the add-on's page" % code)
            if install:
                check(named(frame, "push button", t["back"]) is not None, "%s: the add-on's page has no Back" % code)
                press(install, "%s: Install" % code)
        for code, frame in frames.items():
            t = TEXTS[code]
            if wait_for(lambda: named(frame, "heading", t["guide"]), "%s: the install guide after Install" % code):
                print("After Install, %s:\n%s" % (LANGUAGES[code], describe(frame)), flush=True)
    finally:
        for code, err, process in apps:
            process.terminate()
            try:
                process.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                process.kill()
                check(False, "%s: the app did not end" % code)
            err.close()
            with open(os.path.join(OUT, "stderr-%s.txt" % code)) as f:
                said = f.read()
            check(said == "", "%s: the app wrote to standard error: %r" % (code, said))
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("the app reads in English and in Arabic, and its actions work")
    return 0


if __name__ == "__main__":
    sys.exit(main())
