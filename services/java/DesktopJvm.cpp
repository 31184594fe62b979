/*
 * Runs the app's Java calls on a real JVM and connects the Java host class to this process. The
 * JVM is started once and kept; each start makes a new bridge, registers the natives again and
 * replaces the clipboard callback and trace sink they use. Java then calls back into the natives
 * for shares and openings.
 */
#include "services/java/DesktopJvm.h"

#include <filesystem>

#include "services/java/InProcessJvm.h"

namespace services::java {

using platform::JavaException;

namespace {

// The host's side, for the natives of org.modshelf.desktop.DesktopHost; main thread only.
std::function<void(const std::string&)>& clipboard() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
platform::TraceSink*& trace() {
    static platform::TraceSink* sink = nullptr;
    return sink;
}

void JNICALL shared(JNIEnv* env, jclass, jstring text) {
    if (!text) return;
    const std::string t = string_from_java(env, text);
    trace()->line("share: " + t);
    if (clipboard()) clipboard()(t);
}

void JNICALL opened(JNIEnv* env, jclass, jstring path) {
    if (!path) return;
    trace()->line("open: " + trace()->path(string_from_java(env, path)));
}

// In class path order: a class present in both jars is taken from the first.
const char* const jars[] = {"modshelf-android.jar", "modshelf-desktop.jar"};

}  // namespace

std::vector<std::string> desktop_class_path(const std::string& executable_dir) {
    std::vector<std::string> out;
    for (const char* jar : jars) out.push_back((std::filesystem::path(executable_dir) / "java" / jar).string());
    return out;
}

std::unique_ptr<JniBridge> start_desktop_jvm(const DesktopJvmSettings& settings, platform::TraceSink& trace_sink) {
    // Set only after a successful start, so a failed attempt can be repeated. Later calls skip the
    // jar check and ignore their class path.
    static JavaVM* vm = nullptr;
    if (!vm) {
        for (const auto& jar : settings.class_path)
            if (!std::filesystem::is_regular_file(jar))
                throw JavaException("the desktop's Java classes are missing: no " + jar);
        JvmSettings jvm;
        jvm.class_path = settings.class_path;
        jvm.options = {"-Djava.awt.headless=true"};
        vm = start_jvm(jvm);
    }
    auto bridge = std::make_unique<JniBridge>(vm);
    JNIEnv* env = bridge->env();
    jclass host = env->FindClass("org/modshelf/desktop/DesktopHost");
    if (!host) {
        // A failed lookup leaves a Java exception pending, which must be cleared before further
        // JNI calls.
        env->ExceptionClear();
        throw JavaException("the desktop's Java classes lack org.modshelf.desktop.DesktopHost");
    }
    // The signature means one String argument and no result; it must match the Java declarations.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("shared"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&shared)},
        {const_cast<char*>("opened"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&opened)},
    };
    const jint rc = env->RegisterNatives(host, natives, 2);
    env->DeleteLocalRef(host);
    if (rc != JNI_OK) {
        env->ExceptionClear();
        throw JavaException("cannot register the desktop host's natives");
    }
    clipboard() = settings.clipboard;
    trace() = &trace_sink;
    // The opener may differ each time a host starts on the same JVM.
    const platform::JavaRef system_class = bridge->find_class("java.lang.System");
    const platform::JavaValue name{platform::JavaValue::Kind::String, 0, "modshelf.opener"};
    const platform::JavaValue value{platform::JavaValue::Kind::String, 0, settings.opener_command};
    // setProperty returns the property's previous value, which is not needed, so its reference is
    // released at once.
    bridge->release(bridge->call_static_object(system_class, "setProperty", {name, value}));
    bridge->release(system_class);
    return bridge;
}

}  // namespace services::java
