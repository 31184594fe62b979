#pragma once

// The `expect` forms of the session language, as a table: each form's name and its check. A
// check that does not hold fails the session (Session::fail); a line that cannot be read is
// refused (ScriptError).

#include "hosts/headless/Session.h"

namespace hosts::headless {

void check_expectation(Session& session, const Command& command);

}  // namespace hosts::headless
