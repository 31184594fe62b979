"""What Orca speaks along the install road, walked by keys alone in English and in Arabic: start-up,
the consent form (accepted), the main list, an add-on's page, the interstitial, the install guide,
the install screen, the rewarded video, the progress and the Ready screen.

ROAD is the walk: each row's keys are pressed through the X server, its screen is waited for in
the accessibility tree, then each expected pattern must be spoken, in order, after the keys. The
rows assert what a blind player already hears and needs; what Orca says today that is wrong is
left out, so later work can tighten the patterns. Both languages run side by side, each with a
desktop and an Orca of its own; the transcripts go to OUT_DIR/transcript-LANGUAGE.txt.

usage: /usr/bin/python3 install_road_test.py MODSHELF OUT_DIR
exit: 0 passed, 1 failed, 77 skipped (a Debian package is missing)
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time

from orca_session import OrcaError, OrcaSession, missing_packages, shown

LANGUAGES = ("English", "Arabic")
# The app's flags: the consent form is asked for; the rewarded video lasts 3 s.
FLAGS = ["--ads-consent", "TRUE", "--ads-delay", "video=3", "--opener", "true"]
START = 60  # seconds for the splash and the consent form, or the wait after it, on a loaded machine
STEP = 30  # seconds for any other step

TEXTS = {
    "English": {
        "consent": "Your privacy", "consent_badge": "TEST CONSENT FORM",
        "consent_text": "We and our ad partners use data to show you ads. Do you agree to personalised ads?",
        "accept": "Accept", "list": "Add-ons", "card": "Mod Modern Tools Addon, Hammer, excavator and lumber axe",
        "page": "Mod Modern Tools Addon", "install": "Install", "interstitial": "Test interstitial",
        "interstitial_text": "This full-screen ad is simulated. Close it to go on.", "close": "Close",
        "guide": "How to install", "install_screen": "Install", "watch": "Watch video",
        "video": "Test rewarded video",
        "video_text": "Watch to the end to get your reward",
        "collect": "Collect reward", "progress": "Install", "continue": "Continue", "ready": "Ready",
    },
    "Arabic": {
        "consent": "خصوصيتك", "consent_badge": "نموذج موافقة تجريبي",
        "consent_text": "نستخدم نحن وشركاؤنا في الإعلانات البيانات لعرض الإعلانات لك. هل توافق على الإعلانات المخصصة؟",
        "accept": "موافق", "list": "الإضافات", "card": "Mod Modern Tools Addon, مطرقة وحفّارة وفأس حطّاب",
        "page": "Mod Modern Tools Addon", "install": "تثبيت", "interstitial": "إعلان بيني تجريبي",
        "interstitial_text": "هذا الإعلان بملء الشاشة تجريبي. أغلقه للمتابعة.", "close": "إغلاق",
        "guide": "طريقة التثبيت", "install_screen": "تثبيت", "watch": "مشاهدة الفيديو",
        "video": "فيديو تجريبي بمكافأة",
        "video_text": "شاهد حتى النهاية لتحصل على مكافأتك",
        "collect": "استلم المكافأة", "progress": "التثبيت", "continue": "متابعة", "ready": "جاهز",
    },
}

# On arrival Orca speaks the control the focus lands on; which one is for later work to choose.
SOMETHING = r"\S"

# (step, keys, screen shown after the keys as (role, name) or None, spoken patterns in order, the
# seconds each may take). {name} is the language's text, escaped; patterns are regular expressions.
ROAD = [
    ("start-up: the window is announced by name", [], None, [r"^ModShelf frame\.$"], START),
    ("the consent form: its title and text, then its focused button", [], ("dialog", "consent"),
     [r"^{consent} dialog {consent_badge} {consent_text}$", r"^{accept} push button\.$"], START),
    # The first key only shows where the focus is; Tab does that without moving it.
    ("accept, then the main list's first card", ["Tab", "Return"], ("list", "list"),
     [r"^{card} push button\.$"], START),
    ("the add-on's page is spoken", ["Return"], ("heading", "page"), [SOMETHING], STEP),
    ("Install on the add-on's page", ["Tab"], None, [r"^{install} push button\.$"], STEP),
    ("the interstitial: its title and text, then its close button", ["Return"], ("dialog", "interstitial"),
     [r"^{interstitial} dialog {interstitial_text}", r"^{close} push button\.$"], STEP),
    ("the install guide is spoken", ["Return"], ("heading", "guide"), [SOMETHING], STEP),
    ("Install in the install guide", ["Tab"], None, [r"^{install} push button\.$"], STEP),
    ("the install screen is spoken", ["Return"], ("heading", "install_screen"), [SOMETHING], STEP),
    ("Watch video on the install screen", ["Tab"], None, [r"^{watch} push button\.$"], STEP),
    ("the rewarded video: title and texts, then its close button", ["Return"], ("dialog", "video"),
     [r"^{video} dialog {video_text}", r"^{close} push button\.$"], STEP),
    ("at the video's end, its reward to collect", [], ("push button", "collect"), [], STEP),
    ("the reward's button", ["Tab"], None, [r"^{collect} push button\.$"], STEP),
    ("the progress reaches 100 percent, then Continue", ["Return"], ("progress bar", "progress"),
     [r"^100 percent\.$", r"^{continue} push button\.$"], STEP),
    ("the Ready screen is spoken", ["Return"], ("heading", "ready"), [SOMETHING], STEP),
    ("Install on the Ready screen", ["Tab"], None, [r"^{install} push button\.$"], STEP),
]


def pattern(template, texts):
    return re.sub(r"\{(\w+)\}", lambda m: re.escape(texts[m.group(1)]), template)


def walk_road(modshelf, language, out):
    """Walks ROAD in one language; writes the transcript; 0 when every row held, else 1."""
    texts = TEXTS[language]
    transcript = os.path.join(out, "transcript-%s.txt" % language)
    marks = []  # (step, keys, index of the first line spoken after the keys)
    started = time.monotonic()
    failed = None
    command = [modshelf, "--language", language] + FLAGS + [
        "--data", os.path.join(out, "data"), "--gallery", os.path.join(out, "gallery")]
    session = OrcaSession(command, out, name=language)
    try:
        with session:
            for step, keys, screen, spoken, seconds in ROAD:
                first = session.press(*keys) if keys else (session.cursor if marks else 0)
                marks.append((step, keys, first))
                if screen:
                    role, name = screen
                    session.wait_tree(shown(role, texts[name]), seconds,
                                      "%s: the %s %r" % (step, role, texts[name]))
                for template in spoken:
                    session.wait_spoken(pattern(template, texts), seconds, "%s: /%s/" % (step, template))
                print("%s: ok %5.1f s  %s" % (language, time.monotonic() - started, step), flush=True)
            lines = session.spoken()
    except OrcaError as e:
        failed = str(e)
        lines = session.spoken()
    with open(transcript, "w", encoding="utf-8") as f:
        for i, (step, keys, first) in enumerate(marks):
            last = marks[i + 1][2] if i + 1 < len(marks) else len(lines)
            f.write("== %s%s\n" % (step, " [%s]" % " ".join(keys) if keys else ""))
            f.writelines("   %s\n" % line for line in lines[first:last])
    if failed:
        print("%s: FAIL %s\n(Orca's debug log: %s, transcript: %s)"
              % (language, failed, session.debug_file, transcript), flush=True)
        return 1
    print("%s: the install road speaks as expected in %.1f s" % (language, time.monotonic() - started), flush=True)
    return 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] in LANGUAGES:
        language, modshelf, out = sys.argv[1:]
        os.makedirs(out, exist_ok=True)
        return walk_road(modshelf, language, out)
    if len(sys.argv) != 3:
        print("usage: /usr/bin/python3 install_road_test.py MODSHELF OUT_DIR", file=sys.stderr)
        return 2
    missing = missing_packages()
    if missing:
        print("install_road_test: skipped, missing: " + ", ".join(missing))
        return 77
    modshelf, out = sys.argv[1:]
    shutil.rmtree(out, ignore_errors=True)
    # pyatspi serves one bus per process: one process per language, side by side.
    walks = [subprocess.Popen([sys.executable, os.path.abspath(__file__), language, modshelf,
                               os.path.join(out, language)]) for language in LANGUAGES]
    # Stopped (ctest's time-out), each walk ends its own session before it exits.
    signal.signal(signal.SIGTERM, lambda *_: [walk.terminate() for walk in walks])
    results = [walk.wait() for walk in walks]
    return 0 if all(r == 0 for r in results) else 1


if __name__ == "__main__":
    sys.exit(main())
