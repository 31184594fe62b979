/*
 * Starts the configured program on a target; immediate errors are returned, while later ones
 * become hand-off failures.
 */
#include "services/java/DesktopOpener.h"

namespace services::java {

std::string DesktopOpener::open(const std::string& target, platform::HandOffFailure::Kind kind) {
    if (command_.empty()) return "";
    return processes_.spawn(command_, target, [target, kind](const std::string& error) {
        platform::handoffs::report_failure({kind, target, error});
    });
}

}  // namespace services::java
