#pragma once

// One thing a player does, as session lines: an input or a change of the world (ad network,
// language), mostly followed by a wait. The monkey writes, runs, shrinks and prints steps.

#include <string>
#include <vector>

namespace hosts::headless::monkey {

struct Step {
    std::string kind;                // press, back, drag, tap, ad, setting, screen, screenshot or wait
    std::vector<std::string> lines;  // session lines; a wait, when there is one, is the last
    bool operator==(const Step&) const = default;
};

// A word as a session line writes it: quoted when it holds a blank, a quote or a backslash.
std::string session_word(const std::string& word);

}  // namespace hosts::headless::monkey
