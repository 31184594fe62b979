#pragma once

// The desktop's opener for what the app hands to the world outside it, delivered packs and links
// alike: one program (the host's --opener, xdg-open by default), started for each with the pack's
// path or the link as its one argument. A failure that shows only once the program has ended is
// reported on the main thread to the app (platform/HandOff.h).

#include <string>
#include <vector>

#include "platform/HandOff.h"
#include "platform/Poster.h"
#include "services/java/OpenerProcesses.h"

namespace services::java {

class DesktopOpener {
public:
    // An empty command starts nothing (a host without a desktop).
    DesktopOpener(std::string command, platform::Poster post)
        : command_(std::move(command)), processes_(std::move(post)) {}

    const std::string& command() const { return command_; }
    void set_command(std::string command) { command_ = std::move(command); }

    // Starts the opener on `target`: "" once it runs (or when no command is set), else why it
    // cannot run. A later failure is reported as a hand-off failure of that kind.
    std::string open(const std::string& target, platform::HandOffFailure::Kind kind);
    // Waits up to `seconds` for the programs started; the exit statuses of those that ended.
    std::vector<int> wait(double seconds) { return processes_.wait(seconds); }
    // Waits for the programs started less than `seconds` ago (OpenerProcesses::settle).
    void settle(double seconds) { processes_.settle(seconds); }

private:
    std::string command_;
    OpenerProcesses processes_;
};

}  // namespace services::java
