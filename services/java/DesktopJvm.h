#pragma once

// The desktop's run on a real JVM: the JVM of this process with the desktop's editions of the
// Java classes the app calls (classes/), and the host's side of them: a share puts the text on
// the clipboard and traces "share: TEXT"; the content opener starts the opener program and
// traces "open: PATH".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TraceSink.h"
#include "services/java/JniBridge.h"

namespace services::java {

struct DesktopJvmSettings {
    std::vector<std::string> class_path;  // the jars of the desktop classes
    // The program that opens content (looked up in PATH); empty: nothing is started.
    std::string opener_command = "xdg-open";
    // Receives the text of a share; may be empty.
    std::function<void(const std::string&)> clipboard;
};

// The jars the build puts in java/ beside the executable.
std::vector<std::string> desktop_class_path(const std::string& executable_dir);

// Starts the JVM (or reuses the one this function started before in this process, whose class
// path stays as first given) and returns a bridge owned by the calling thread; the host's side
// traces to `trace` from then on. Throws platform::JavaException when no JVM can be started or
// the desktop classes are missing.
std::unique_ptr<JniBridge> start_desktop_jvm(const DesktopJvmSettings& settings, platform::TraceSink& trace);

}  // namespace services::java
