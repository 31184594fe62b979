#pragma once

// The Java bridge over JNI, for a JVM that runs in this process: the one an Android app runs in
// (the activity hands it over), or one the desktop starts (InProcessJvm).
//
//   - Classes are looked up by fully qualified name through the given class loader (the one the
//     app's own classes come from; JNI's FindClass on a native thread sees system classes only).
//   - Methods and constructors are chosen by name and the runtime arguments, as Java picks an
//     overload: strings are java.lang.String, an object is of its runtime class, null fits any
//     reference type; fixed arity first, then variable arity; the most specific applicable one
//     wins. None or more than one is an error naming class, method and argument types. The
//     choice is cached per class, name and argument classes.
//   - Every class or object handed out is a global reference, deleted by release(); each call
//     frees the local references it made before it returns.
//   - A Java exception becomes a JavaException "CLASS: MESSAGE" and is cleared.
//   - A static String field read as a string must not hold null (the app's strings have none).
//   - Only the thread that made the bridge may call it (other threads are not known to the JVM
//     and the app's contract is one thread); others get a JavaException. A release from another
//     thread is carried out by the owner's next call.

#include <jni.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/JavaBridge.h"

namespace services::java {

// A Java string as UTF-8 (for a host's own natives); the string must not be null.
std::string string_from_java(JNIEnv* env, jstring text);

class JniBridge : public platform::JavaBridge {
public:
    // `class_loader` (a local or global reference, may be null: the system class loader) finds
    // the app's classes; the bridge keeps its own reference. The calling thread becomes the
    // owner; it is attached to the JVM when it is not yet (and detached again by the destructor).
    JniBridge(JavaVM* vm, jobject class_loader = nullptr);
    // Deletes every reference still held; uninstalls itself from platform/ if installed.
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    platform::JavaRef find_class(const std::string& name) override;
    std::string get_static_string(platform::JavaRef cls, const std::string& field) override;
    platform::JavaRef get_static_object(platform::JavaRef cls, const std::string& field) override;
    platform::JavaRef new_object(platform::JavaRef cls, const std::vector<platform::JavaValue>& args) override;
    void call_static(platform::JavaRef cls, const std::string& method,
                     const std::vector<platform::JavaValue>& args) override;
    platform::JavaRef call_static_object(platform::JavaRef cls, const std::string& method,
                                         const std::vector<platform::JavaValue>& args) override;
    void call(platform::JavaRef obj, const std::string& method, const std::vector<platform::JavaValue>& args) override;
    platform::JavaRef call_object(platform::JavaRef obj, const std::string& method,
                                  const std::vector<platform::JavaValue>& args) override;
    void release(platform::JavaRef ref) noexcept override;

    // References handed out and not yet released.
    int live_references() const { return int(refs_.size()); }
    JNIEnv* env() const { return env_; }

    struct Member;
    struct ClassInfo;

private:
    enum class Target { Static, Instance, Constructor };
    enum class Wants { Nothing, Object };
    struct Held {
        jobject global;
        bool is_class;
    };

    void enter();
    const Held& held(platform::JavaRef ref, bool want_class) const;
    platform::JavaRef hand_out(jobject local, bool is_class);
    ClassInfo& class_info(jclass cls);
    const Member& resolve(ClassInfo& owner, Target target, const std::string& name,
                          const std::vector<platform::JavaValue>& args, const std::vector<ClassInfo*>& arg_classes);
    jobject invoke(jobject self, ClassInfo& owner, Target target, const std::string& name,
                   const std::vector<platform::JavaValue>& args, Wants wants);
    jobject static_field(platform::JavaRef cls, const std::string& field, bool as_string);
    [[noreturn]] void throw_pending();
    void check();
    // Calls a Java method through reflection's entry points and checks for an exception.
    template <class... A>
    jobject object_call(jobject self, jmethodID m, A... a);
    template <class... A>
    bool bool_call(jobject self, jmethodID m, A... a);
    template <class... A>
    jint int_call(jobject self, jmethodID m, A... a);
    std::string string_of(jstring s);
    jstring java_string(const std::string& text);
    std::string class_name(jclass cls);

    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
    std::thread::id owner_;
    jobject loader_ = nullptr;
    std::unordered_map<platform::JavaRef, Held> refs_;
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::mutex foreign_releases_mutex_;
    std::vector<platform::JavaRef> foreign_releases_;

    // Reflection entry points, looked up once.
    struct Reflection;
    std::unique_ptr<Reflection> r_;
};

}  // namespace services::java
