"""The app's own window as a screen reader hears it: modshelf in English and in Arabic, side by
side on a private accessibility bus. pyatspi finds each, reads the main list's tree (roles, names,
states, bounds mirrored in Arabic), then walks the roads of the tour by the controls' actions, as a
screen reader's user does: the skins (with a gallery that cannot be written), the rating and the
install road to its delivery (with a desktop opener that fails). After every action it asserts what
a listener hears, in order: the title of the screen that comes (its announcement) and the control
the focus lands on, the announcements of a toast, a reward, a finished install and a failure, the
chosen star, and the progress bars' values as value events.

usage: /usr/bin/python3 app_test.py MODSHELF OUT_DIR   (inside a D-Bus session and an X display)
The trees read are written to OUT_DIR/tree-en.txt and OUT_DIR/tree-ar.txt, what was heard along the
roads to OUT_DIR/heard-en.txt and OUT_DIR/heard-ar.txt.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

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

# What a listener hears along the roads, by language: {key} in ROADS.
HEARD = {
    "en": {
        "add_ons": "Add-ons", "card": "Mod Modern Tools Addon, Hammer, excavator and lumber axe", "skins": "Skins",
        "miner": "Miner", "save": "Save to Gallery", "saved": "Saved to Gallery", "video": "Test rewarded video",
        "played": "Video", "time_left": "Time left: 5 s", "reward": "Reward earned!", "collect": "Collect reward",
        "not_saved": "Couldn't save to Gallery", "preview": "Preview", "skin_preview": "Skin preview",
        "scroll": "Scroll the world", "back": "Back", "rate_us": "Rate us", "thanks": "Thank you!",
        "prompt": "Rate the app, Do you like the app?", "first_star": "1 star", "star": "4 stars",
        "store": "Rate in the store", "no_store": "Couldn't open the store", "page": "Mod Modern Tools Addon",
        "install": "Install", "guide": "How to install", "unlock": "Unlock the install", "watch": "Watch video",
        "installing": "Install", "progress": "Install progress", "installed": "Install complete",
        "continue": "Continue", "ready": "Ready", "step1": "How to install, Step 1 of 2",
        "step2": "How to install, Step 2 of 2", "next": "Next", "get_ready": "Get the add-on ready",
        "download": "Download", "download_bar": "Download", "downloaded": "Download complete", "delivery": "Your add-on is ready",
        "open": "Open in Minecraft", "no_pack": "Couldn't open the pack in Minecraft",
        "to_list": "Back to the list", "app": "ModShelf", "install_caps": "INSTALL",
    },
    "ar": {
        "add_ons": "الإضافات", "card": "Mod Modern Tools Addon، مطرقة وحفّارة وفأس حطّاب", "skins": "السكنات",
        "miner": "عامل المنجم", "save": "حفظ في المعرض", "saved": "تم الحفظ في المعرض",
        "video": "فيديو تجريبي بمكافأة", "played": "الفيديو", "time_left": "الوقت المتبقي: 5 ث",
        "reward": "حصلت على المكافأة!", "collect": "استلم المكافأة", "not_saved": "تعذّر الحفظ في المعرض",
        "preview": "معاينة", "skin_preview": "معاينة السكن", "scroll": "تمرير العالم", "back": "رجوع",
        "rate_us": "قيّمنا", "thanks": "شكرًا لك!", "prompt": "قيّم التطبيق، هل أعجبك التطبيق؟",
        "first_star": "نجمة واحدة", "star": "4 نجوم", "store": "قيّم في المتجر", "no_store": "تعذّر فتح المتجر",
        "page": "Mod Modern Tools Addon", "install": "تثبيت", "guide": "طريقة التثبيت", "unlock": "افتح التثبيت",
        "watch": "مشاهدة الفيديو", "installing": "التثبيت", "progress": "تقدّم التثبيت",
        "installed": "اكتمل التثبيت", "continue": "متابعة", "ready": "جاهز",
        "step1": "طريقة التثبيت، الخطوة 1 من 2", "step2": "طريقة التثبيت، الخطوة 2 من 2", "next": "التالي",
        "get_ready": "تجهيز الإضافة", "download": "تنزيل", "download_bar": "التنزيل",
        "downloaded": "اكتمل التنزيل",
        "delivery": "إضافتك جاهزة", "open": "افتح في Minecraft", "no_pack": "تعذّر فتح الحزمة في Minecraft",
        "to_list": "العودة إلى القائمة", "app": "ModShelf", "install_caps": "INSTALL",
    },
}

# The roads, each a list of steps: what the step is, the control used (role, key) and its action,
# and the patterns a listener hears after it, in order. Heard lines are "announce: TEXT" (the title
# of a screen that came, and whatever else the app announces), "focus: ROLE NAME", "notify: TEXT"
# (a notification that shows: a toast, a reward, a finished install, a failure, the chosen star)
# and "value: NAME N" (a progress bar's or scroll bar's value event).
SKIN_ROAD = [
    ("the skins", ("push button", "skins"), "click", [r"^announce: {skins}$", r"^focus: table cell {miner}$"]),
    ("a skin's page", ("table cell", "miner"), "click", [r"^announce: {miner}$", r"^focus: push button {save}$"]),
    ("save: the video, with its time left and its end", ("push button", "save"), "click",
     [r"^announce: {video}\b", r"^focus: progress bar {played}$", r"^notify: {time_left}$",
      r"^notify: {reward}$", r"^focus: push button {collect}$"]),
    ("the reward: back on the page, told that the gallery could not take the skin", ("push button", "collect"),
     "click", [r"^announce: {miner}$", r"^notify: {not_saved}$"]),
    ("the preview", ("push button", "preview"), "click",
     [r"^announce: {skin_preview}$", r"^focus: scroll bar {scroll}$"]),
    ("scrolling by the scroll bar's action", ("scroll bar", "scroll"), "scroll forward", [r"^value: {scroll} \d+$"]),
    ("Back from the preview: the skin's page, on the control left", ("push button", "back"), "click",
     [r"^announce: {miner}$", r"^focus: push button {preview}$"]),
    ("Back from the page: the skins, on the skin left", ("push button", "back"), "click",
     [r"^announce: {skins}$", r"^focus: table cell {miner}$"]),
    ("Back from the skins: the main list, on Skins", ("push button", "back"), "click",
     [r"^announce: {add_ons}$", r"^focus: push button {skins}$"]),
]
RATING_ROAD = [
    ("the rating prompt", ("push button", "rate_us"), "click",
     [r"^announce: {prompt}$", r"^focus: radio button {first_star}$"]),
    ("a star: the choice confirmed", ("radio button", "star"), "click", [r"^notify: {star}$"]),
    ("the store, which the desktop cannot open: told", ("link", "store"), "click",
     [r"^announce: {thanks}$", r"^focus: push button {back}$", r"^notify: {no_store}$"]),
    ("Back: the main list, on Rate us", ("push button", "back"), "click",
     [r"^announce: {add_ons}$", r"^focus: push button {rate_us}$"]),
]
INSTALL_ROAD = [
    ("an add-on", ("list item", "card"), "click", [r"^announce: {page}$", r"^focus: push button {install}$"]),
    ("its install guide", ("push button", "install"), "click", [r"^announce: {guide}$", r"^focus: push button {install}$"]),
    ("the install gate", ("push button", "install"), "click", [r"^announce: {unlock}$", r"^focus: push button {watch}$"]),
    ("the video", ("push button", "watch"), "click",
     [r"^announce: {video}\b", r"^notify: {time_left}$", r"^notify: {reward}$", r"^focus: push button {collect}$"]),
    ("the install: its progress as value events, its end, then Continue", ("push button", "collect"), "click",
     [r"^announce: {installing}$", r"^focus: progress bar {progress}$", r"^value: {progress} [1-9]\d?$",
      r"^notify: {installed}$", r"^focus: push button {continue}$"]),
    ("Ready", ("push button", "continue"), "click", [r"^announce: {ready}$", r"^focus: push button {install}$"]),
    ("the road's first guide", ("push button", "install"), "click", [r"^announce: {step1}$", r"^focus: push button {next}$"]),
    ("its second", ("push button", "next"), "click", [r"^announce: {step2}$", r"^focus: push button {next}$"]),
    ("the download", ("push button", "next"), "click", [r"^announce: {get_ready}$", r"^focus: push button {download}$"]),
    ("downloading: its progress, its end", ("push button", "download"), "click",
     [r"^value: {download_bar} [1-9]\d?$", r"^notify: {downloaded}$"]),
    # Road 1's install screen names the button in capitals, in every language, once its download ends.
    ("the delivery", ("push button", "install_caps"), "click", [r"^announce: {delivery}$", r"^focus: push button {open}$"]),
    ("opening the pack, which the desktop cannot: told", ("push button", "open"), "click", [r"^notify: {no_pack}$"]),
    ("back to the list: the main list, on the add-on the road began from", ("push button", "to_list"), "click",
     [r"^announce: {add_ons}$", r"^focus: list item {card}$"]),
]
ROADS = [("skins", SKIN_ROAD), ("rating", RATING_ROAD), ("install", INSTALL_ROAD)]


class Listener:
    """What each app's listener hears, by the app's process: the events a screen reader acts on."""

    KINDS = ("object:announcement", "object:state-changed:focused", "object:state-changed:showing",
             "object:value-changed", "object:property-change:accessible-value")

    def __init__(self, pids):
        self.heard = {pid: [] for pid in pids}
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.on_event, kind)

    def close(self):
        for kind in self.KINDS:
            pyatspi.Registry.deregisterEventListener(self.on_event, kind)

    def on_event(self, event):
        try:
            pid = event.host_application.get_process_id()
            if pid not in self.heard:
                return
            source, kind = event.source, event.type
            role, name = source.getRoleName(), source.name
            if kind == "object:announcement":
                line = "announce: " + str(event.any_data)
            elif kind.startswith("object:state-changed:focused"):
                if not event.detail1:
                    return
                line = "focus: %s %s" % (role, name)
            elif kind.startswith("object:state-changed:showing"):
                if not event.detail1 or role != "notification":
                    return
                line = "notify: " + name
            else:
                line = "value: %s %d" % (name, round(source.queryValue().currentValue))
        except (GLib.Error, AttributeError, NotImplementedError):
            return
        lines = self.heard[pid]
        if not lines or lines[-1] != line:
            lines.append(line)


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


def use(frame, role, name, action, what):
    """Does the action of the control of that role and name on the screen now."""
    obj = wait_for(lambda: named(frame, role, name), what)
    if obj is None:
        return
    actions = obj.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return
    check(False, "%s: no action %r" % (what, action))


def walk_roads(frames, pids):
    """Walks every road in every language side by side, step by step; writes what was heard."""
    listener = Listener(pids.values())
    cursors = {code: 0 for code in frames}
    try:
        for road, steps in ROADS:
            for step, (role, key), action, patterns in steps:
                for code, frame in frames.items():
                    cursors[code] = len(listener.heard[pids[code]])
                    use(frame, role, HEARD[code][key], action, "%s: %s road, %s" % (code, road, step))
                for code in frames:
                    heard = listener.heard[pids[code]]
                    for template in patterns:
                        regex = re.compile(re.sub(r"\{(\w+)\}", lambda m: re.escape(HEARD[code][m.group(1)]), template))

                        def match():
                            for i in range(cursors[code], len(heard)):
                                if regex.search(heard[i]):
                                    cursors[code] = i + 1
                                    return True
                            return False

                        end = time.monotonic() + WAIT
                        heard_it = match()
                        while not heard_it and time.monotonic() < end:
                            reading.pump(0.05)
                            heard_it = match()
                        if not check(heard_it, "%s: %s road, %s: /%s/ not heard after %r" % (
                                code, road, step, template, heard[cursors[code]:][:12])):
                            break
                print("%s road: %s" % (road, step), flush=True)
    finally:
        listener.close()
        for code in frames:
            with open(os.path.join(OUT, "heard-%s.txt" % code), "w") as f:
                f.write("\n".join(listener.heard[pids[code]]) + "\n")


def main():
    work = tempfile.mkdtemp()
    apps = []
    for code, language in LANGUAGES.items():
        err = open(os.path.join(OUT, "stderr-%s.txt" % code), "w")
        # The skin cannot be saved: where the album should be, the gallery holds a plain file.
        gallery = os.path.join(work, code, "gallery")
        os.makedirs(gallery)
        open(os.path.join(gallery, "Skins Minecraft"), "w").close()
        # No interstitial comes between the steps (the Orca test meets one); videos last 6 s; the
        # desktop's opener fails, as xdg-open does without a program for what it is given.
        apps.append((code, err, subprocess.Popen(
            [MODSHELF, "--window-size", "540x960", "--language", language, "--ads-fill", "interstitial=off",
             "--ads-user", "manual", "--ads-delay", "video=6", "--opener", "false",
             "--data", os.path.join(work, code, "data"), "--gallery", gallery],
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
            if cards and code == "ar":
                # The pack's English name inside the Arabic card is a run marked English, so a
                # screen reader can read it with an English voice.
                attributes, start, end = cards[0].queryText().getAttributeRun(0, False)
                check("language:en" in attributes and (start, end) == (0, len(t["card"])),
                      "ar: the card's first run is %r from %d to %d" % (attributes, start, end))
                attributes, start, end = cards[0].queryText().getAttributeRun(len(t["card"]) + 3, True)
                check("language:ar" in attributes, "ar: the card's Arabic run is %r" % attributes)
            rate, share = named(frame, "push button", t["rate"]), named(frame, "push button", t["share"])
            if check(rate is not None and share is not None, "%s: no Rate us or Share button" % code):
                # Side by side in reading order: Rate us first, at the left in English, the right in Arabic.
                rx, sx = window_extents(rate)[0], window_extents(share)[0]
                check(rx < sx if code == "en" else rx > sx, "%s: Rate us at x %d, Share at x %d" % (code, rx, sx))
            for _, obj in walk(frame):
                if "focusable" in states(obj):
                    check(bool(obj.name), "%s: a %s without a name" % (code, obj.getRoleName()))
        walk_roads(frames, {code: process.pid for code, _, process in apps})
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
