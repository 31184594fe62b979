#pragma once

// Right-to-left screens against left-to-right ones: the same things drawn, each where the
// mirror image puts it (a picture kept in place stays), only pointing art flipped; and in the
// screenshots the back arrow at the right, pointing right.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace look {

// Faults, one line each, comparing two reports of modshelf_look_check.
std::vector<std::string> mirror_faults(const nlohmann::json& left_to_right, const nlohmann::json& right_to_left);

}  // namespace look
