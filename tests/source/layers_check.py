"""No #include climbs back up the layers: each folder of the product includes only its own layer
and the layers below it (README, Layout). Prints each climb with the file and line, exits 1.

usage: python3 layers_check.py SOURCE_DIR
"""

import pathlib
import re
import sys

# What each folder may include, by the first folders of the included path. The foundation is at
# the bottom; engine, services and the app stand on it side by side; the hosts wire them all.
# Among the hosts, the headless host and the window are peers that share hosts/common; the
# renderer draws, and the screen both keep (hosts/screen) stands on it. The headless host reaches
# the screen through the drawing module (hosts/common/DisplayModule.h), the window includes it.
BELOW = ("platform",)
ALLOWED = {
    "platform": BELOW,
    "engine": BELOW + ("engine",),
    "services": BELOW + ("services",),
    "app": BELOW + ("app",),
    "hosts/common": BELOW + ("engine", "services", "app", "hosts/common"),
    "hosts/render": BELOW + ("engine", "services", "hosts/common", "hosts/render"),
    "hosts/screen": BELOW + ("engine", "services", "hosts/common", "hosts/render", "hosts/screen"),
    "hosts/headless": BELOW + ("engine", "services", "app", "hosts/common", "hosts/headless"),
    "hosts/desktop": BELOW + ("engine", "services", "app", "hosts/common", "hosts/render", "hosts/screen",
                              "hosts/desktop"),
    "hosts": BELOW + ("engine", "services", "app", "hosts"),
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(relative):
    parts = relative.parts
    for depth in (2, 1):
        key = "/".join(parts[:depth])
        if len(parts) > depth and key in ALLOWED:
            return key
    return None


def main():
    root = pathlib.Path(sys.argv[1])
    climbs = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in") or "build" in path.relative_to(root).parts[:1]:
            continue
        relative = path.relative_to(root)
        layer = layer_of(relative)
        if layer is None:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = match.group(1)
            if not any(target == f or target.startswith(f + "/") for f in ALLOWED[layer]):
                climbs.append("%s:%d: includes %s; %s/ may include only %s" % (
                    relative, number, target, layer, ", ".join(f + "/" for f in ALLOWED[layer])))
    for climb in climbs:
        print(climb)
    if climbs:
        print("layers_check: %d includes climb back up the layers" % len(climbs))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
