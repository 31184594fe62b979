/*
 * Runs one JVM for the whole test process and rebuilds what stands around it for each test: a
 * class loader, a bridge, the platform's services, a scratch folder and an engine runtime. What
 * the JVM prints goes through a hook into one buffer under a mutex; SetUp empties it and TearDown
 * searches it for reports. The raw_* helpers work only between the two, since they take their
 * JNIEnv from the bridge and their classes from the loader. They use plain JNI and turn a pending
 * Java exception into a C++ one that names the failed step.
 */
#include "tests/java/JvmFixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>

#include "engine/Trace.h"
#include "platform/BuildSettings.h"
#include "platform/Registry.h"
#include "services/java/InProcessJvm.h"

namespace {

// Guards the text below, as the JVM may print from threads other than the test's own.
std::mutex output_mutex;
// Hold output_mutex for as long as the returned reference is in use.
std::string& output() {
    static std::string text;
    return text;
}

// Has the signature of vfprintf, which the JVM expects of this hook. The stream is ignored, so
// text for stdout and stderr ends up in the same buffer.
jint JNICALL collect(FILE*, const char* format, va_list args) {
    char buffer[4096];
    // A message is kept up to 4095 bytes, while n is its full length, as vfprintf would return.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(output_mutex);
    output() += buffer;
    return n;
}

// The static makes the first caller start the JVM and hands the same one to later tests; a process
// cannot count on creating a second one.
JavaVM* jvm() {
    static JavaVM* vm = [] {
        services::java::JvmSettings s;
        // The JNI checker on; a small heap, the serial collector and the quick compiler only
        // keep each test process's start cheap.
        s.options = {"-Xcheck:jni", "-Xmx256m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1"};
        s.print = &collect;
        return services::java::start_jvm(s);
    }();
    return vm;
}

// Belongs after each JNI step that can throw, since most JNI functions must not be called with an
// exception pending. It clears the exception before throwing, so that the calls TearDown makes
// start with none.
void fail_on_exception(JNIEnv* env, const std::string& what) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error("JNI in the test failed: " + what);
    }
}

// A URLClassLoader over the test's jars, a child of the system loader.
jobject make_loader(JNIEnv* env) {
    const std::string jars[] = {MODSHELF_JAVA_DIR "/test/modshelf-test.jar", MODSHELF_JAVA_DIR "/modshelf-android.jar"};
    jclass file = env->FindClass("java/io/File");
    jclass uri = env->FindClass("java/net/URI");
    jclass url = env->FindClass("java/net/URL");
    jclass url_loader = env->FindClass("java/net/URLClassLoader");
    fail_on_exception(env, "system classes");
    jmethodID file_new = env->GetMethodID(file, "<init>", "(Ljava/lang/String;)V");
    jmethodID to_uri = env->GetMethodID(file, "toURI", "()Ljava/net/URI;");
    jmethodID to_url = env->GetMethodID(uri, "toURL", "()Ljava/net/URL;");
    jmethodID loader_new = env->GetMethodID(url_loader, "<init>", "([Ljava/net/URL;)V");
    fail_on_exception(env, "system members");
    jobjectArray urls = env->NewObjectArray(2, url, nullptr);
    for (int i = 0; i < 2; ++i) {
        jstring path = env->NewStringUTF(jars[i].c_str());
        jobject f = env->NewObject(file, file_new, path);
        // Going through a URI escapes what a URL must not hold as it is: a folder "my jars"
        // becomes "my%20jars".
        jobject u = env->CallObjectMethod(f, to_uri);
        fail_on_exception(env, "File.toURI");
        jobject l = env->CallObjectMethod(u, to_url);
        fail_on_exception(env, "URI.toURL");
        env->SetObjectArrayElement(urls, i, l);
        // Local references are freed when native code returns to Java, which the test's thread
        // does not do here, so they are dropped by hand. The array keeps the URLs alive.
        for (jobject o : {jobject(path), f, u, l}) env->DeleteLocalRef(o);
    }
    jobject local = env->NewObject(url_loader, loader_new, urls);
    fail_on_exception(env, "new URLClassLoader");
    // The loader has to outlive this call's local references; TearDown deletes the global one.
    jobject global = env->NewGlobalRef(local);
    for (jobject o : {jobject(file), jobject(uri), jobject(url), jobject(url_loader), jobject(urls), local})
        env->DeleteLocalRef(o);
    return global;
}

}  // namespace

std::string JvmTest::jvm_output() {
    std::lock_guard<std::mutex> lock(output_mutex);
    return output();
}

void JvmTest::SetUp() {
    static bool snapshot_taken = false;
    auto& registry = platform::ScriptRegistry::instance();
    // Taken once, before the first test of this fixture runs, and restored for every test, so that
    // values left in statics do not reach the next one.
    if (!snapshot_taken) registry.snapshot_statics();
    snapshot_taken = true;
    registry.restore_statics();

    JavaVM* vm = jvm();
    {
        // Emptied after jvm() has returned, so that what the JVM prints while starting does not
        // count against the first test.
        std::lock_guard<std::mutex> lock(output_mutex);
        output().clear();
    }
    JNIEnv* raw = nullptr;
    // env() needs the bridge, which does not exist yet. GetEnv gives an environment only on a
    // thread attached to the JVM.
    vm->GetEnv(reinterpret_cast<void**>(&raw), JNI_VERSION_1_6);
    loader = make_loader(raw);
    bridge = std::make_unique<services::java::JniBridge>(vm, loader);
    platform::install_java_bridge(bridge.get());
    platform::install_file_system(&files_);

    // The process id and the test's name keep test processes that run side by side apart;
    // remove_all clears what an earlier process with the same id may have left.
    dir = std::filesystem::temp_directory_path() / ("modshelf_jvm_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream closes at the end of the statement, so the index is complete on disk
    // before the runtime is built. The scene it names is not created.
    std::ofstream(dir / "scenes" / "index.json") << R"({"scenes": ["unused.json"]})";
    engine::AppInfo info;
    info.identifier = build_settings::app_id;
    info.persistent_data = dir.string();
    runtime_ = std::make_unique<engine::Runtime>(info, engine::SceneLibrary((dir / "scenes").string(), {}));
    // Comes last, so that a test sees no trace lines from its own set-up.
    engine::Trace::instance().clear();
}

// The runtime goes first, while the bridge and the file system are still installed; the platform
// then lets go of both before the bridge is destroyed.
void JvmTest::TearDown() {
    runtime_.reset();
    platform::install_java_bridge(nullptr);
    platform::install_file_system(nullptr);
    // Fetched before the bridge goes, because env() asks the bridge. The pointer belongs to the
    // thread and stays valid for deleting the loader's reference.
    JNIEnv* raw = env();
    bridge.reset();
    raw->DeleteGlobalRef(loader);
    std::filesystem::remove_all(dir);
    // Read after the bridge and the loader are released, so that reports about the release count
    // too. The checker marks its messages with these two words.
    const std::string printed = jvm_output();
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << "the JVM reported:\n" << printed;
    EXPECT_EQ(printed.find("FATAL"), std::string::npos) << "the JVM reported:\n" << printed;
}

// Takes a dotted name, as loadClass does, such as "java.lang.String". FindClass would not do:
// called with no Java code beneath it, it asks the system loader, which does not know the test
// classes. The caller owns the local reference returned.
jclass JvmTest::raw_class(const std::string& name) {
    JNIEnv* e = env();
    jclass loader_class = e->FindClass("java/lang/ClassLoader");
    jmethodID load = e->GetMethodID(loader_class, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring jname = e->NewStringUTF(name.c_str());
    auto cls = static_cast<jclass>(e->CallObjectMethod(loader, load, jname));
    fail_on_exception(e, "loadClass " + name);
    e->DeleteLocalRef(jname);
    e->DeleteLocalRef(loader_class);
    return cls;
}

// A null field gives an empty string, so the result does not tell null from "".
std::u16string JvmTest::raw_static_string(const std::string& cls, const std::string& field) {
    JNIEnv* e = env();
    jclass c = raw_class(cls);
    jfieldID f = e->GetStaticFieldID(c, field.c_str(), "Ljava/lang/String;");
    fail_on_exception(e, "field " + cls + "." + field);
    auto s = static_cast<jstring>(e->GetStaticObjectField(c, f));
    std::u16string out;
    if (s) {
        const jchar* chars = e->GetStringChars(s, nullptr);
        // The characters from GetStringChars need not end in a zero, so the length is passed
        // along; it counts UTF-16 units, not characters.
        out.assign(reinterpret_cast<const char16_t*>(chars), std::size_t(e->GetStringLength(s)));
        e->ReleaseStringChars(s, chars);
        e->DeleteLocalRef(s);
    }
    e->DeleteLocalRef(c);
    return out;
}

// The method must return a string, not null. The bytes are JNI's modified UTF-8, which equals
// UTF-8 except for U+0000 and characters above U+FFFF.
std::string JvmTest::raw_static_call_string(const std::string& cls, const std::string& method) {
    JNIEnv* e = env();
    jclass c = raw_class(cls);
    jmethodID m = e->GetStaticMethodID(c, method.c_str(), "()Ljava/lang/String;");
    fail_on_exception(e, "method " + cls + "." + method);
    auto s = static_cast<jstring>(e->CallStaticObjectMethod(c, m));
    fail_on_exception(e, "call " + cls + "." + method);
    const char* utf = e->GetStringUTFChars(s, nullptr);
    std::string out = utf;
    e->ReleaseStringUTFChars(s, utf);
    e->DeleteLocalRef(s);
    e->DeleteLocalRef(c);
    return out;
}

jint JvmTest::raw_static_call_int(const std::string& cls, const std::string& method) {
    JNIEnv* e = env();
    jclass c = raw_class(cls);
    jmethodID m = e->GetStaticMethodID(c, method.c_str(), "()I");
    fail_on_exception(e, "method " + cls + "." + method);
    const jint n = e->CallStaticIntMethod(c, m);
    // Checked before n is used, since the value means nothing if the method threw.
    fail_on_exception(e, "call " + cls + "." + method);
    e->DeleteLocalRef(c);
    return n;
}
