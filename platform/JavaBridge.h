#pragma once

// The bridge to the platform's Java classes: class handles by fully qualified name, static
// fields read as a string or as an object, objects created with constructor arguments, static
// and instance calls with argument lists (Java object references and strings). Every call is
// synchronous and runs on the main thread. A failure on the Java side (no such class, field or
// method, an exception thrown by the method) comes back as a JavaException.
//
// JavaClass and JavaObject are shared handles: copies refer to the same Java reference, which is
// released once, by an explicit release() or when the last copy goes away. Installed by the
// host; services/ implement the backend.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct JavaException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A backend's reference to a Java class or object; 0 is null.
using JavaRef = std::uint64_t;

// One argument of a Java call as the backend sees it: an object reference (possibly null) or a
// string.
struct JavaValue {
    enum class Kind { Object, String } kind = Kind::Object;
    JavaRef object = 0;
    std::string text;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    virtual JavaRef find_class(const std::string& name) = 0;
    virtual std::string get_static_string(JavaRef cls, const std::string& field) = 0;
    virtual JavaRef get_static_object(JavaRef cls, const std::string& field) = 0;
    virtual JavaRef new_object(JavaRef cls, const std::vector<JavaValue>& args) = 0;
    virtual void call_static(JavaRef cls, const std::string& method, const std::vector<JavaValue>& args) = 0;
    virtual JavaRef call_static_object(JavaRef cls, const std::string& method, const std::vector<JavaValue>& args) = 0;
    virtual void call(JavaRef obj, const std::string& method, const std::vector<JavaValue>& args) = 0;
    virtual JavaRef call_object(JavaRef obj, const std::string& method, const std::vector<JavaValue>& args) = 0;
    // Gives a class or object reference back; never throws.
    virtual void release(JavaRef ref) noexcept = 0;
};

namespace java_detail {
inline JavaBridge*& installed() {
    static JavaBridge* backend = nullptr;
    return backend;
}

inline JavaBridge& backend() {
    JavaBridge* b = installed();
    if (!b) throw JavaException("no Java bridge is installed in this host");
    return *b;
}

// Owns one backend reference; gives it back when the last handle lets go (unless the
// reference was released explicitly, or the backend is gone).
class Ref {
public:
    explicit Ref(JavaRef id) : id_(id) {}
    ~Ref() { release(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    JavaRef id() const { return id_; }
    void release() noexcept {
        if (id_ != 0 && installed()) installed()->release(id_);
        id_ = 0;
    }

private:
    JavaRef id_;
};

inline std::shared_ptr<Ref> adopt(JavaRef id) { return id ? std::make_shared<Ref>(id) : nullptr; }
}  // namespace java_detail

class JavaObject;

// An argument of a call: a Java object (null allowed) or a string.
class JavaArg {
public:
    JavaArg(const JavaObject& object);
    JavaArg(std::string text) : value_{JavaValue::Kind::String, 0, std::move(text)} {}
    JavaArg(const char* text) : JavaArg(std::string(text)) {}
    const JavaValue& value() const { return value_; }

private:
    JavaValue value_;
};

namespace java_detail {
inline std::vector<JavaValue> values(const std::vector<JavaArg>& args) {
    std::vector<JavaValue> out;
    out.reserve(args.size());
    for (const auto& a : args) out.push_back(a.value());
    return out;
}
}  // namespace java_detail

class JavaObject {
public:
    JavaObject() = default;  // null
    bool is_null() const { return ref() == 0; }
    explicit operator bool() const { return !is_null(); }
    JavaRef ref() const { return ref_ ? ref_->id() : 0; }

    // Calls a method that returns nothing (or whose result is not wanted).
    void call(const std::string& method, const std::vector<JavaArg>& args = {}) const {
        java_detail::backend().call(checked(method), method, java_detail::values(args));
    }
    // Calls a method that returns an object (null allowed).
    JavaObject call_object(const std::string& method, const std::vector<JavaArg>& args = {}) const {
        return JavaObject(java_detail::backend().call_object(checked(method), method, java_detail::values(args)));
    }
    void release() {
        if (ref_) ref_->release();
        ref_.reset();
    }

private:
    friend class JavaClass;
    explicit JavaObject(JavaRef id) : ref_(java_detail::adopt(id)) {}
    JavaRef checked(const std::string& method) const {
        if (is_null()) throw JavaException("java.lang.NullPointerException: " + method + " called on a null object");
        return ref();
    }
    std::shared_ptr<java_detail::Ref> ref_;
};

inline JavaArg::JavaArg(const JavaObject& object) : value_{JavaValue::Kind::Object, object.ref(), {}} {}

class JavaClass {
public:
    JavaClass() = default;  // empty: no class
    // Looks the class up by its fully qualified name ("android.content.Intent").
    explicit JavaClass(const std::string& name) : ref_(java_detail::adopt(java_detail::backend().find_class(name))) {
        if (!ref_) throw JavaException("java.lang.ClassNotFoundException: " + name);
    }
    bool is_empty() const { return ref() == 0; }
    explicit operator bool() const { return !is_empty(); }
    JavaRef ref() const { return ref_ ? ref_->id() : 0; }

    std::string get_static_string(const std::string& field) const {
        return java_detail::backend().get_static_string(checked(), field);
    }
    JavaObject get_static_object(const std::string& field) const {
        return JavaObject(java_detail::backend().get_static_object(checked(), field));
    }
    JavaObject new_object(const std::vector<JavaArg>& args = {}) const {
        return JavaObject(java_detail::backend().new_object(checked(), java_detail::values(args)));
    }
    void call_static(const std::string& method, const std::vector<JavaArg>& args = {}) const {
        java_detail::backend().call_static(checked(), method, java_detail::values(args));
    }
    JavaObject call_static_object(const std::string& method, const std::vector<JavaArg>& args = {}) const {
        return JavaObject(java_detail::backend().call_static_object(checked(), method, java_detail::values(args)));
    }
    // Gives the class reference back now; the handle is empty afterwards (copies too).
    void release() {
        if (ref_) ref_->release();
        ref_.reset();
    }

private:
    JavaRef checked() const {
        if (is_empty()) throw JavaException("a released or empty Java class handle was used");
        return ref();
    }
    std::shared_ptr<java_detail::Ref> ref_;
};

inline JavaBridge* java_bridge() { return java_detail::installed(); }
// The host installs its backend before the app runs and uninstalls it (nullptr) before
// destroying it; handles still alive then are dropped without calling the backend.
inline void install_java_bridge(JavaBridge* backend) { java_detail::installed() = backend; }

}  // namespace platform
