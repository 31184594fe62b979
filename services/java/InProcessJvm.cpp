/*
 * Finds a JVM library on this machine, loads it and starts a JVM inside the process. The search
 * takes the first hit among JAVA_HOME, the default-java folder and Debian's OpenJDK folders.
 * Starting resolves the two JNI entry points by name, refuses if a JVM already runs, then passes
 * the options on. Failures surface as JavaException.
 */
#include "services/java/InProcessJvm.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "platform/JavaBridge.h"

namespace services::java {

namespace fs = std::filesystem;
using platform::JavaException;

namespace {

// The layouts of a Java home since JDK 9.
const char* const libjvm_places[] = {"lib/server/libjvm.so", "lib/client/libjvm.so"};

// Adds each path it tries to `looked`, which find_libjvm lists in its error when no home fits.
bool libjvm_in(const fs::path& home, std::vector<std::string>& looked, std::string& found) {
    for (const char* place : libjvm_places) {
        const fs::path candidate = home / place;
        looked.push_back(candidate.string());
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            found = candidate.string();
            return true;
        }
    }
    return false;
}

// Debian's OpenJDK folders, newest first: java-17-openjdk-amd64 and the like.
std::vector<fs::path> debian_jdks() {
    static const std::regex name("java-([0-9]+)-openjdk-.*");
    std::vector<std::pair<int, fs::path>> found;
    std::error_code ec;
    // With the error code given, a missing folder makes an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator("/usr/lib/jvm", ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) found.emplace_back(std::stoi(m[1]), entry.path());
    }
    // Compares numbers, not text: 17 comes before 8, which a string comparison would reverse.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> out;
    for (auto& [version, path] : found) out.push_back(path);
    return out;
}

}  // namespace

std::string find_libjvm() {
    std::vector<std::string> looked;
    std::string found;
    const char* java_home = std::getenv("JAVA_HOME");
    // A JAVA_HOME without a JVM library is not an error; the search just goes on.
    if (java_home && *java_home) {
        if (libjvm_in(java_home, looked, found)) return found;
    }
    if (libjvm_in("/usr/lib/jvm/default-java", looked, found)) return found;
    for (const auto& home : debian_jdks())
        if (libjvm_in(home, looked, found)) return found;
    std::string list;
    for (const auto& l : looked) list += (list.empty() ? "" : ", ") + l;
    throw JavaException("no JVM found (set JAVA_HOME to a JDK or JRE, or install openjdk-17-jre-headless); looked at " +
                        list);
}

JavaVM* start_jvm(const JvmSettings& settings) {
    const std::string libjvm = find_libjvm();
    // RTLD_NOW makes unresolved symbols fail here, where dlerror can say why, and not at a later
    // call.
    void* lib = ::dlopen(libjvm.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) throw JavaException("cannot load " + libjvm + ": " + ::dlerror());
    using Created = jint(JNICALL*)(JavaVM**, jsize, jsize*);
    using Create = jint(JNICALL*)(JavaVM**, void**, void*);
    auto created = reinterpret_cast<Created>(::dlsym(lib, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<Create>(::dlsym(lib, "JNI_CreateJavaVM"));
    if (!created || !create) throw JavaException(libjvm + " offers no JNI invocation API");
    JavaVM* running = nullptr;
    jsize count = 0;
    if (created(&running, 1, &count) == JNI_OK && count > 0)
        throw JavaException("a JVM already runs in this process; it cannot start a second one");

    std::vector<std::string> texts;
    if (!settings.class_path.empty()) {
        std::string cp;
        // Joined with colons: a.jar and b.jar give "-Djava.class.path=a.jar:b.jar".
        for (const auto& p : settings.class_path) cp += (cp.empty() ? "" : ":") + p;
        texts.push_back("-Djava.class.path=" + cp);
    }
    // The host keeps its own signals (quit, interrupt): the JVM installs no handlers for them.
    texts.push_back("-Xrs");
    texts.insert(texts.end(), settings.options.begin(), settings.options.end());
    std::vector<JavaVMOption> options;
    // The options point into the strings of `texts`, so it must be complete by now and outlive the
    // create call; adding to it later could move them.
    for (auto& t : texts) options.push_back(JavaVMOption{t.data(), nullptr});
    // Under this option name the JVM takes a function pointer and prints its messages through it.
    if (settings.print)
        options.push_back(JavaVMOption{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(settings.print)});

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = jint(options.size());
    args.options = options.data();
    // An unknown option makes the start fail instead of being skipped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK)
        throw JavaException("the JVM in " + libjvm + " did not start (JNI error " + std::to_string(rc) +
                            "; its own message, if any, is above)");
    return vm;
}

}  // namespace services::java
