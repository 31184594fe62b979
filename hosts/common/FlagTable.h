#pragma once

// Every command-line flag of the modshelf executable. --help is printed from this table, the man
// page is made from it, and the README's list is checked against --help.

#include <span>
#include <string_view>

namespace hosts::common {

// The host that reads a flag; --help and the man page put it before the description.
enum class FlagHost { Any, Headless, Desktop };

struct Flag {
    std::string_view name;
    std::string_view arg;  // what the value looks like; empty for a switch
    FlagHost host;
    std::string_view help;  // one paragraph, wrapped where it is shown
};

// In the order --help lists them.
std::span<const Flag> flag_table();

// "desktop: " or "headless: " for a flag one host reads; nothing for the others.
std::string_view host_prefix(FlagHost host);

}  // namespace hosts::common
