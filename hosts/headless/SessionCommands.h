#pragma once

// The commands of the session language, as a table: each has a name, its arguments as the docs
// write them, an argument reader that checks the line's words and turns them into what the
// command needs (or refuses the line), and a handler that acts on the session. The docs'
// command list (docs/session-scripts.md) and the messages about commands read their names here.

#include <span>
#include <string_view>

#include "hosts/headless/Session.h"

namespace hosts::headless {

struct SessionCommand {
    std::string_view name;
    std::string_view arguments;  // "SECONDS", "W H [DENSITY]"; "" for none
    void (*run)(Session& session, const Command& command);
};

// Every command, in the order the docs list them.
std::span<const SessionCommand> session_commands();
const SessionCommand* find_command(std::string_view name);

// Runs a line of the session: refuses an unknown command naming the nearest known one, and a
// line its command cannot read with that command's usage.
void run_command(Session& session, const Command& command);

}  // namespace hosts::headless
