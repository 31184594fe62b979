#pragma once

// Flags only the desktop host reads, on top of the options every host shares.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/common/Options.h"

namespace hosts::desktop {

// A tap the host pushes as SDL mouse events, `at` seconds of real time after start: at a canvas
// point (reference units, y up) or at the centre of an object of the scene shown then.
struct InjectedTap {
    double at = 0;
    std::optional<std::pair<float, float>> point;
    std::string object_path;
};

// The window minimised `at` seconds of real time after start and restored `seconds` later, by
// window events the host pushes for itself.
struct InjectedMinimise {
    double at = 0;
    double seconds = 0;
};

// The window resized to `width` x `height` pixels `at` seconds of real time after start, as a
// person dragging its corner does.
struct InjectedResize {
    double at = 0;
    int width = 0, height = 0;
};

struct DesktopOptions {
    hosts::common::Options common;
    std::string font_dir;                     // --font-dir DIR ("" : fontconfig)
    int window_width = 0, window_height = 0;  // --window-size WxH (0: fit the display)
    std::vector<InjectedTap> taps;            // --inject-tap X,Y@SECONDS | /Path@SECONDS (repeatable)
    std::vector<InjectedMinimise> minimise;   // --inject-minimise DURATION@SECONDS (repeatable)
    std::vector<InjectedResize> resizes;      // --inject-resize WxH@SECONDS (repeatable)
    std::optional<double> quit_after;         // --quit-after SECONDS of real time
    std::optional<long> quit_after_frames;    // --quit-after-frames N drawn frames
    bool redraw_always = false;               // --redraw always|changes (benchmarks compare the two)
    std::string window_shot;                  // --window-shot FILE: the window's last frame as PNG on quit
    std::vector<std::string> quit_report;     // --quit-report /A,/B: print shown/hidden of each on quit
};

// The system language from the environment by POSIX precedence (LC_ALL, then LC_MESSAGES,
// then LANG; the first that is set decides); English when none is set.
platform::SystemLanguage environment_language();

// Reads `common.desktop_flags`; throws hosts::common::UsageError saying what a flag expected.
DesktopOptions desktop_options(const hosts::common::Options& common);

}  // namespace hosts::desktop
