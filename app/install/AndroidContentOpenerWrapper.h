#pragma once

// The bridge from the app to the content-opener Java class, which asks the platform to open a
// file with the app that handles its type (the game, for a pack). Class-wide only: the class
// handle and the running activity are looked up on first use and kept for the process.

#include <optional>
#include <string>

#include "platform/JavaBridge.h"
#include "platform/Registry.h"

namespace app {

class AndroidContentOpenerWrapper {
public:
    // Opens the file at `filePath`, or writes an error line when there is no such file (a
    // missing or empty path included). A failure of the Java side is thrown to the caller.
    static void OpenContent(const std::optional<std::string>& filePath);

    static void describe(platform::ScriptClass<AndroidContentOpenerWrapper>& c);

private:
    inline static platform::JavaClass m_ajc;
    inline static platform::JavaObject m_context;

    // The content-opener class, found on first use.
    static const platform::JavaClass& AJC();
    // The running activity, read on first use from the player activity class.
    static const platform::JavaObject& Context();
};

}  // namespace app
