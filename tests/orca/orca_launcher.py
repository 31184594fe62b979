"""Debian's orca script, run as it is with three changes a test needs: the debug file is written
line by line (Orca buffers it and may end itself with SIGKILL, which would lose the last lines
spoken), the process is named "orca-modshelf" rather than "orca", and the check for other Orcas is
left out. Orca's check and its --replace look for processes named "orca" of the same user on the
whole machine, not on this session bus: they would refuse to start beside another test's Orca, or
end a person's own.

usage: /usr/bin/python3 orca_launcher.py [orca's options] --debug-file FILE
"""

import builtins
import importlib.machinery
import sys
import types

ORCA = "/usr/bin/orca"
NAME = "orca-modshelf"


def load_launcher():
    loader = importlib.machinery.SourceFileLoader("orca_launcher_script", ORCA)
    script = types.ModuleType(loader.name)
    script.__file__ = ORCA
    loader.exec_module(script)
    return script


def main():
    script = load_launcher()
    name_process = script.setProcessName
    script.setProcessName = lambda _name: name_process(NAME)
    script.otherOrcas = lambda: []
    # The script opens its debug file with open(); a name in its globals comes before the builtin.
    script.open = lambda path, mode="r": builtins.open(path, mode, buffering=1, encoding="utf-8")
    sys.argv[0] = ORCA
    return script.main()


if __name__ == "__main__":
    sys.exit(main())
