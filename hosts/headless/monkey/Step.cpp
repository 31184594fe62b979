/*
 * Writes words for session lines, with a backslash before each inner quote or backslash: a"b
 * becomes "a\"b", and an empty word becomes "".
 */
#include "hosts/headless/monkey/Step.h"

namespace hosts::headless::monkey {

std::string session_word(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t\"\\") == std::string::npos) return word;
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace hosts::headless::monkey
