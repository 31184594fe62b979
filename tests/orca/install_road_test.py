"""What Orca speaks along the install road, walked by keys alone in English and in Arabic: the
start-up, the consent form (accepted), the main list, a link that cannot be opened, an add-on's
page, the interstitial, the install guide, the install screen, the rewarded video with its time
left and its end, the install's progress and end, the Ready screen and the first road guide.

ROAD is the walk: each row's keys are pressed through the X server, its screen is waited for in
the accessibility tree, then each expected pattern must be spoken, in order, after the keys: the
title of each screen as the focus enters it, the control the focus lands on, and what the app
announces (notifications). Both languages run side by side, each with a desktop and an Orca of its
own; the transcripts go to OUT_DIR/LANGUAGE/transcript-LANGUAGE.txt.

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
# The app's flags: the consent form is asked for; the rewarded video lasts 6 s (its time left is
# announced every 5 s); the desktop's opener fails, as xdg-open does with no program for a link.
FLAGS = ["--ads-consent", "TRUE", "--ads-delay", "video=6", "--opener", "false"]
START = 60  # seconds for the splash and the consent form, or the wait after it, on a loaded machine
STEP = 30  # seconds for any other step

TEXTS = {
    "English": {
        "consent": "Your privacy", "accept": "Accept", "list": "Add-ons",
        "card": "Mod Modern Tools Addon, Hammer, excavator and lumber axe", "policy": "Privacy policy",
        "link_failed": "Couldn't open the link", "page": "Mod Modern Tools Addon", "install": "Install",
        "interstitial": "Test interstitial", "close": "Close", "guide": "How to install",
        "unlock": "Unlock the install", "watch": "Watch video", "video": "Test rewarded video", "progress": "Video",
        "time_left": "Time left: 5 s", "reward": "Reward earned!", "collect": "Collect reward",
        "installing": "Install", "progress_bar": "Install progress", "installed": "Install complete", "continue": "Continue", "ready": "Ready",
        "step": "How to install, Step 1 of 2", "next": "Next",
    },
    "Arabic": {
        "consent": "خصوصيتك", "accept": "موافق", "list": "الإضافات",
        "card": "Mod Modern Tools Addon، مطرقة وحفّارة وفأس حطّاب", "policy": "سياسة الخصوصية",
        "link_failed": "تعذّر فتح الرابط", "page": "Mod Modern Tools Addon", "install": "تثبيت",
        "interstitial": "إعلان بيني تجريبي", "close": "إغلاق", "guide": "طريقة التثبيت",
        "unlock": "افتح التثبيت", "watch": "مشاهدة الفيديو", "video": "فيديو تجريبي بمكافأة", "progress": "الفيديو",
        "time_left": "الوقت المتبقي: 5 ث", "reward": "حصلت على المكافأة!", "collect": "استلم المكافأة",
        "installing": "التثبيت", "progress_bar": "تقدّم التثبيت", "installed": "اكتمل التثبيت", "continue": "متابعة", "ready": "جاهز",
        "step": "طريقة التثبيت، الخطوة 1 من 2", "next": "التالي",
    },
}

# (step, keys, screen shown after the keys as (role, name) or None, spoken patterns in order, the
# seconds each may take). {name} is the language's text, escaped; patterns are regular expressions.
# A screen's title is spoken as the focus enters it ("NAME panel.", "NAME dialog …"); what the app
# announces is a notification ("notification TEXT.").
ROAD = [
    ("start-up: the window, then the splash's title", [], None, [r"^ModShelf frame\.$", r"^ModShelf panel\.$"], START),
    ("the consent form: its title and text, then its focused button", [], ("dialog", "consent"),
     [r"^{consent} dialog ", r"^{accept} push button\.$"], START),
    # The first key only shows where the focus is; Tab does that without moving it.
    ("accept, then the main list: its title, then its first card", ["Tab", "Return"], ("list", "list"),
     [r"^{list} panel\.$", r"^{card}\.$"], START),
    ("the privacy policy, a link the desktop cannot open: the failure is told",
     ["shift+Tab", "Return"], None, [r"^{policy} link\.$", r"^notification {link_failed}\.?$"], STEP),
    ("back to the first card, then the add-on's page: its title, then Install", ["Tab", "Return"],
     ("heading", "page"), [r"^{card}\.$", r"^{page} panel\.$", r"^{install} push button\.$"], STEP),
    ("the interstitial: its title and text, then its close button", ["Return"], ("dialog", "interstitial"),
     [r"^{interstitial} dialog ", r"^{close} push button\.$"], STEP),
    ("the install guide: its title, then Install", ["Return"], ("heading", "guide"),
     [r"^{guide} panel\.$", r"^{install} push button\.$"], STEP),
    ("the install screen: its title, then Watch video", ["Return"], ("heading", "unlock"),
     [r"^{unlock} panel\.$", r"^{watch} push button\.$"], STEP),
    ("the rewarded video: its title, the time left, its end, then the reward to collect", ["Return"],
     ("dialog", "video"), [r"^{video} dialog ", r"^{progress} ", r"^notification {time_left}\.?$",
                           r"^notification {reward}\.?$", r"^{collect} push button\.$"], STEP),
    ("the install: its title, its end, then Continue", ["Return"], ("progress bar", "progress_bar"),
     [r"^{installing} panel\.$", r"^notification {installed}\.?$", r"^{continue} push button\.$"], STEP),
    ("the Ready screen: its title, then Install", ["Return"], ("heading", "ready"),
     [r"^{ready} panel\.$", r"^{install} push button\.$"], STEP),
    ("the road's first guide: its title and step, then Next", ["Return"], None,
     [r"^{step} panel\.$", r"^{next} push button\.$"], STEP),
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
