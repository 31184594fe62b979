#include "app/install/AndroidContentOpenerWrapper.h"

#include <vector>

#include "platform/BuildSettings.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"

namespace app {

void AndroidContentOpenerWrapper::OpenContent(const std::optional<std::string>& filePath) {
    // The order matters: the optional is dereferenced only once it is known to hold a value.
    if (!filePath || filePath->empty() || !platform::file_system().exists(*filePath)) {
        platform::debug::log_error("File does not exist at path or permission denied: " + filePath.value_or(""));
        return;
    }
    const platform::JavaClass& opener = AJC();
    // The activity goes first and the path second, the order in which the Java method receives
    // them.
    std::vector<platform::JavaArg> args{Context(), *filePath};
    opener.call_static("OpenContent", args);
}

const platform::JavaClass& AndroidContentOpenerWrapper::AJC() {
    if (m_ajc.is_empty()) m_ajc = platform::JavaClass(build_settings::content_opener_class);
    return m_ajc;
}

const platform::JavaObject& AndroidContentOpenerWrapper::Context() {
    if (m_context.is_null()) {
        // The temporary handle is released on the way out, also when the read throws.
        platform::JavaClass player(build_settings::player_activity_class);
        // If this read throws, `m_context` stays null and the next call tries again.
        m_context = player.get_static_object("currentActivity");
        player.release();
    }
    return m_context;
}

void AndroidContentOpenerWrapper::describe(platform::ScriptClass<AndroidContentOpenerWrapper>& c) {
    c.static_field("m_ajc", &AndroidContentOpenerWrapper::m_ajc);
    c.static_field("m_context", &AndroidContentOpenerWrapper::m_context);
}

static const platform::Registration<AndroidContentOpenerWrapper> registration(
    "AndroidContentOpenerWrapper", [](auto& c) { AndroidContentOpenerWrapper::describe(c); });

}  // namespace app
