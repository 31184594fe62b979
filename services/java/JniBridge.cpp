/*
 * Carries out calls on a real JVM by name: it looks up classes, fields and methods through
 * reflection, picks an overload by rules like Java's and calls it through JNI. An operation starts
 * with enter, opens a LocalFrame, turns handles into global references, does its work and turns an
 * object result into a new handle. resolve caches its choice per class, so reflection runs once
 * for a given name and argument classes. Java exceptions become JavaException. Only the owner
 * thread may call into Java; other threads may just queue releases.
 */
#include "services/java/JniBridge.h"

#include <algorithm>
#include <atomic>

#include "services/java/JavaStrings.h"

namespace services::java {

using platform::JavaException;
using platform::JavaRef;
using platform::JavaValue;

namespace {

// Handles are unique in the process, so a handle that outlived one bridge is unknown to the next.
std::atomic<JavaRef> next_ref{1};

constexpr jint modifier_static = 0x0008;

// The two jni.h flavours declare AttachCurrentThread's out-parameter as void** or as JNIEnv**.
struct EnvOut {
    // The compiler picks whichever conversion the declaration in use asks for, so no test for the
    // flavour is needed.
    JNIEnv** env;
    operator void**() const { return reinterpret_cast<void**>(env); }
    operator JNIEnv**() const { return env; }
};

// Local references made inside it are freed when it ends, however the call ends.
class LocalFrame {
public:
    // A failed push throws from the constructor, so the destructor does not run and no frame of
    // the caller's is popped by mistake. The capacity is a guaranteed minimum, not a limit.
    LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
        if (env_->PushLocalFrame(capacity) != 0) {
            env_->ExceptionClear();
            throw JavaException("java.lang.OutOfMemoryError: no room for " + std::to_string(capacity) +
                                " local references");
        }
    }
    // Passing null carries no reference out; a result that has to outlast the frame must first
    // become a global reference, as hand_out does.
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

// The first letter of a JNI return kind for a type named by Class.getName().
char kind_of(const std::string& type_name) {
    static const std::pair<const char*, char> primitives[] = {{"void", 'V'}, {"boolean", 'Z'}, {"byte", 'B'},
                                                              {"char", 'C'}, {"short", 'S'},   {"int", 'I'},
                                                              {"long", 'J'}, {"float", 'F'},   {"double", 'D'}};
    for (const auto& [name, kind] : primitives)
        if (type_name == name) return kind;
    // Arrays, int[] included, are references to JNI as well.
    return 'L';
}

// In order, so that a message does not depend on the order reflection lists members in.
std::string joined(std::vector<std::string> parts, bool sort = true) {
    if (sort) std::sort(parts.begin(), parts.end());
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : ", ") + p;
    return s;
}

}  // namespace

// Filled once by the constructor. The jclass fields are global references that the destructor
// deletes; method IDs are not references and need no release.
struct JniBridge::Reflection {
    jclass class_class, string_class, loader_class;
    jmethodID for_name, get_name, get_type_name, get_methods, get_constructors, get_field, is_assignable, is_primitive,
        component_type;
    jmethodID method_name, method_params, method_return, method_modifiers, method_varargs, method_bridge;
    jmethodID ctor_params, ctor_varargs;
    jmethodID field_type, field_modifiers;
    jmethodID throwable_message, throwable_cause, system_loader;
};

// A method or constructor chosen for one class, name and list of argument classes.
struct JniBridge::Member {
    jmethodID id;
    std::size_t params;  // declared parameters
    bool spread;         // called with variable arity: the trailing arguments become one array
    // Null when the call is not spread or the element class is primitive.
    jclass component;    // element class of that array (a global reference owned by ClassInfo)
    char component_kind;
    char returns;  // JNI kind of the result: 'V', 'L' or a primitive
    std::string describe;
};

// What is known of one class, kept until the bridge ends. cls being global keeps the class loaded,
// so the cached method and field IDs remain valid. Members sit behind unique_ptr so that one
// returned by resolve does not move when the map grows.
struct JniBridge::ClassInfo {
    jclass cls;  // global
    std::string name;
    std::unordered_map<std::string, std::unique_ptr<Member>> members;  // by target, name and argument classes
    std::unordered_map<std::string, jfieldID> fields;                  // by kind and name
};

// Binds the bridge to the calling thread, which becomes the owner, and prepares the reflection
// IDs. A null class_loader selects the system class loader.
JniBridge::JniBridge(JavaVM* vm, jobject class_loader) : vm_(vm), owner_(std::this_thread::get_id()) {
    if (!vm_) throw JavaException("no JVM was given to the Java bridge");
    const jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(EnvOut{&env_}, nullptr) != JNI_OK)
            throw JavaException("cannot attach this thread to the JVM");
        // Only a thread attached here is detached by the destructor; one that was attached
        // already, such as the thread that started the JVM, stays so.
        attached_ = true;
    } else if (rc != JNI_OK) {
        throw JavaException("the JVM does not offer JNI 1.6");
    }
    r_ = std::make_unique<Reflection>();
    LocalFrame frame(env_, 16);
    // FindClass gives a local reference that ends with the frame above, hence the global copy for
    // classes used later.
    auto global_class = [&](const char* name) {
        jclass local = env_->FindClass(name);
        check();
        return static_cast<jclass>(env_->NewGlobalRef(local));
    };
    auto method = [&](jclass cls, const char* name, const char* sig) {
        jmethodID id = env_->GetMethodID(cls, name, sig);
        check();
        return id;
    };
    Reflection& r = *r_;
    r.class_class = global_class("java/lang/Class");
    r.string_class = global_class("java/lang/String");
    r.loader_class = global_class("java/lang/ClassLoader");
    r.for_name = env_->GetStaticMethodID(r.class_class, "forName",
                                         "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
    check();
    r.get_name = method(r.class_class, "getName", "()Ljava/lang/String;");
    r.get_type_name = method(r.class_class, "getTypeName", "()Ljava/lang/String;");
    r.get_methods = method(r.class_class, "getMethods", "()[Ljava/lang/reflect/Method;");
    r.get_constructors = method(r.class_class, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    r.get_field = method(r.class_class, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    r.is_assignable = method(r.class_class, "isAssignableFrom", "(Ljava/lang/Class;)Z");
    r.is_primitive = method(r.class_class, "isPrimitive", "()Z");
    r.component_type = method(r.class_class, "getComponentType", "()Ljava/lang/Class;");
    jclass method_class = env_->FindClass("java/lang/reflect/Method");
    check();
    r.method_name = method(method_class, "getName", "()Ljava/lang/String;");
    r.method_params = method(method_class, "getParameterTypes", "()[Ljava/lang/Class;");
    r.method_return = method(method_class, "getReturnType", "()Ljava/lang/Class;");
    r.method_modifiers = method(method_class, "getModifiers", "()I");
    r.method_varargs = method(method_class, "isVarArgs", "()Z");
    r.method_bridge = method(method_class, "isBridge", "()Z");
    jclass ctor_class = env_->FindClass("java/lang/reflect/Constructor");
    check();
    r.ctor_params = method(ctor_class, "getParameterTypes", "()[Ljava/lang/Class;");
    r.ctor_varargs = method(ctor_class, "isVarArgs", "()Z");
    jclass field_class = env_->FindClass("java/lang/reflect/Field");
    check();
    r.field_type = method(field_class, "getType", "()Ljava/lang/Class;");
    r.field_modifiers = method(field_class, "getModifiers", "()I");
    jclass throwable_class = env_->FindClass("java/lang/Throwable");
    check();
    r.throwable_message = method(throwable_class, "getMessage", "()Ljava/lang/String;");
    r.throwable_cause = method(throwable_class, "getCause", "()Ljava/lang/Throwable;");
    r.system_loader = env_->GetStaticMethodID(r.loader_class, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    check();
    jobject loader = class_loader;
    if (!loader) {
        loader = env_->CallStaticObjectMethod(r.loader_class, r.system_loader);
        check();
    }
    loader_ = env_->NewGlobalRef(loader);
}

// Uninstalling comes first and happens on whichever thread runs the destructor, so app/platform
// does not keep a pointer to a dead bridge. The references are deleted next, and detaching comes
// last because env_ is unusable after it.
JniBridge::~JniBridge() {
    if (platform::java_bridge() == this) platform::install_java_bridge(nullptr);
    // JNI may be called on the owner thread only; elsewhere the references are left to the JVM.
    if (std::this_thread::get_id() != owner_) return;
    if (env_->ExceptionCheck()) env_->ExceptionClear();
    for (auto& [id, h] : refs_) env_->DeleteGlobalRef(h.global);
    for (auto& info : classes_) {
        for (auto& [key, m] : info->members)
            if (m->component) env_->DeleteGlobalRef(m->component);
        info->members.clear();
        env_->DeleteGlobalRef(info->cls);
    }
    env_->DeleteGlobalRef(loader_);
    env_->DeleteGlobalRef(r_->class_class);
    env_->DeleteGlobalRef(r_->string_class);
    env_->DeleteGlobalRef(r_->loader_class);
    if (attached_) vm_->DetachCurrentThread();
}

// Gate at the start of the calls into Java. It checks the thread, then carries out the releases
// other threads have queued, then reports an exception that was already pending.
void JniBridge::enter() {
    if (std::this_thread::get_id() != owner_)
        throw JavaException(
            "the Java bridge was called from a thread that does not own it; calls into Java are made only from the "
            "thread that created the bridge (the main thread)");
    std::vector<JavaRef> pending;
    {
        // Swapped out under the lock so that the releases themselves run without holding it.
        std::lock_guard<std::mutex> lock(foreign_releases_mutex_);
        pending.swap(foreign_releases_);
    }
    for (JavaRef ref : pending) release(ref);
    // An exception left pending by other JNI code in this thread would make every call below illegal.
    if (env_->ExceptionCheck()) throw_pending();
}

// Must follow a JNI call that may throw before the next one is made: with an exception pending,
// JNI permits only a handful of functions.
void JniBridge::check() {
    if (env_->ExceptionCheck()) throw_pending();
}

// The returned local reference belongs to the innermost open frame, so it must not be used after
// that frame ends.
template <class... A>
jobject JniBridge::object_call(jobject self, jmethodID m, A... a) {
    jobject out = env_->CallObjectMethod(self, m, a...);
    check();
    return out;
}

template <class... A>
bool JniBridge::bool_call(jobject self, jmethodID m, A... a) {
    const bool out = env_->CallBooleanMethod(self, m, a...);
    check();
    return out;
}

template <class... A>
jint JniBridge::int_call(jobject self, jmethodID m, A... a) {
    const jint out = env_->CallIntMethod(self, m, a...);
    check();
    return out;
}

// Turns the pending exception into a JavaException whose text is class name and message, as in
// "java.lang.IllegalStateException: closed". It clears the exception first, since the calls that
// read it would otherwise be illegal. Exceptions raised while reading are cleared here by hand;
// check would come back into this function and lose the first one.
void JniBridge::throw_pending() {
    jthrowable thrown = env_->ExceptionOccurred();
    env_->ExceptionClear();
    LocalFrame frame(env_, 8);
    std::string what = class_name(env_->GetObjectClass(thrown));
    auto message = static_cast<jstring>(env_->CallObjectMethod(thrown, r_->throwable_message));
    if (env_->ExceptionCheck()) {
        env_->ExceptionClear();
        message = nullptr;
    }
    if (message) what += ": " + string_of(message);
    // An error raised while initialising a class says nothing itself; its cause does.
    auto cause = static_cast<jthrowable>(env_->CallObjectMethod(thrown, r_->throwable_cause));
    if (env_->ExceptionCheck()) {
        env_->ExceptionClear();
        cause = nullptr;
    }
    // With no message but a cause, the text reads "java.lang.ExceptionInInitializerError (caused
    // by java.lang.IllegalStateException: closed)". Only one level of cause is followed.
    if (cause && !message) {
        what += " (caused by " + class_name(env_->GetObjectClass(cause));
        auto cause_message = static_cast<jstring>(env_->CallObjectMethod(cause, r_->throwable_message));
        if (env_->ExceptionCheck()) {
            env_->ExceptionClear();
            cause_message = nullptr;
        }
        if (cause_message) what += ": " + string_of(cause_message);
        what += ")";
    }
    throw JavaException(what);
}

// text must not be null. The length counts UTF-16 units, and GetStringRegion copies them into the
// buffer, so there is nothing to release afterwards. Unpaired surrogates come out as U+FFFD.
std::string string_from_java(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    std::u16string units(std::size_t(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf8_from_utf16(units);
}

std::string JniBridge::string_of(jstring s) { return string_from_java(env_, s); }

// Throws std::invalid_argument for malformed UTF-8; the callers turn it into a JavaException that
// says which name or argument was bad. The result is a local reference.
jstring JniBridge::java_string(const std::string& text) {
    const std::u16string units = utf16_from_utf8(text);
    jstring s = env_->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
    check();
    return s;
}

// Gives a placeholder on failure instead of calling check, because throw_pending uses this
// function and could be entered again. getTypeName writes an int array as int[], where getName
// would give [I.
std::string JniBridge::class_name(jclass cls) {
    auto name = static_cast<jstring>(env_->CallObjectMethod(cls, r_->get_type_name));
    if (env_->ExceptionCheck() || !name) {
        env_->ExceptionClear();
        return "(unnamed class)";
    }
    std::string out = string_of(name);
    env_->DeleteLocalRef(name);
    return out;
}

// Handle 0 and released handles are not in the map and throw. With want_class false a class handle
// is accepted too and stands for its java.lang.Class object.
const JniBridge::Held& JniBridge::held(JavaRef ref, bool want_class) const {
    auto it = refs_.find(ref);
    if (it == refs_.end())
        throw JavaException("unknown Java handle #" + std::to_string(ref) + " (released, or from another bridge)");
    if (want_class && !it->second.is_class) throw JavaException("a Java object was used where a class was expected");
    return it->second;
}

// Turns a local reference into a handle that lives until release. Java null becomes 0, which is
// never a key of refs_. The global reference is needed since the local one ends with the caller's
// frame.
JavaRef JniBridge::hand_out(jobject local, bool is_class) {
    if (!local) return 0;
    jobject global = env_->NewGlobalRef(local);
    if (!global) throw JavaException("java.lang.OutOfMemoryError: no room for a global reference");
    const JavaRef id = next_ref++;
    refs_[id] = Held{global, is_class};
    return id;
}

// Finds or creates the record for a class. The search is linear because two references to one
// class may differ in value and only IsSameObject can tell. Entries are only appended, and resolve
// depends on that: it uses their index in its cache keys.
JniBridge::ClassInfo& JniBridge::class_info(jclass cls) {
    for (auto& info : classes_)
        if (env_->IsSameObject(info->cls, cls)) return *info;
    auto info = std::make_unique<ClassInfo>();
    info->name = class_name(cls);
    info->cls = static_cast<jclass>(env_->NewGlobalRef(cls));
    classes_.push_back(std::move(info));
    return *classes_.back();
}

// Loads through Class.forName with the bridge's own loader, where FindClass would pick a loader by
// the Java code on the stack. Either separator works: java/lang/String becomes java.lang.String.
JavaRef JniBridge::find_class(const std::string& name) {
    enter();
    LocalFrame frame(env_, 8);
    std::string dotted = name;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring jname;
    try {
        jname = java_string(dotted);
    } catch (const std::invalid_argument& e) {
        throw JavaException("the class name " + name + " is " + e.what());
    }
    // JNI_TRUE also runs the static initialiser, so a failure in it is thrown from here.
    jobject cls = env_->CallStaticObjectMethod(r_->class_class, r_->for_name, jname, JNI_TRUE, loader_);
    check();
    return hand_out(cls, true);
}

// Reads a public static field, inherited ones included. The first use checks by reflection that it
// exists, is static and has a suitable type; later reads go straight to the cached ID. The value
// is a local reference in the caller's frame, so the caller must have one open.
jobject JniBridge::static_field(JavaRef cls, const std::string& field, bool as_string) {
    ClassInfo& info = class_info(static_cast<jclass>(held(cls, true).global));
    // Separate keys, because passing the object check does not prove that the field is a String:
    // title gives Stitle and Ltitle.
    const std::string key = (as_string ? "S" : "L") + field;
    auto it = info.fields.find(key);
    if (it == info.fields.end()) {
        // Ends with this block, before the value is read below, so the returned reference is not
        // freed with it.
        LocalFrame frame(env_, 8);
        jstring jname;
        try {
            jname = java_string(field);
        } catch (const std::invalid_argument& e) {
            throw JavaException("the field name " + field + " is " + e.what());
        }
        jobject f = env_->CallObjectMethod(info.cls, r_->get_field, jname);
        if (env_->ExceptionCheck()) {
            env_->ExceptionClear();
            throw JavaException("java.lang.NoSuchFieldError: " + info.name + " has no public field " + field);
        }
        const jint modifiers = int_call(f, r_->field_modifiers);
        if (!(modifiers & modifier_static))
            throw JavaException("java.lang.NoSuchFieldError: " + info.name + "." + field + " is not static");
        auto type = static_cast<jclass>(object_call(f, r_->field_type));
        // A String field may be read as an object, but not the other way round: a field declared
        // as Object is refused as a string even when it holds one.
        if (bool_call(type, r_->is_primitive) || (as_string && !env_->IsSameObject(type, r_->string_class)))
            throw JavaException("java.lang.NoSuchFieldError: " + info.name + "." + field + " is a " + class_name(type) +
                                ", not " + (as_string ? "a java.lang.String" : "an object"));
        it = info.fields.emplace(key, env_->FromReflectedField(f)).first;
    }
    jobject value = env_->GetStaticObjectField(info.cls, it->second);
    check();
    return value;
}

std::string JniBridge::get_static_string(JavaRef cls, const std::string& field) {
    enter();
    LocalFrame frame(env_, 8);
    auto value = static_cast<jstring>(static_field(cls, field, true));
    // std::string has no null, so this is an error here, while get_static_object returns 0.
    if (!value)
        throw JavaException("java.lang.NullPointerException: " +
                            class_info(static_cast<jclass>(held(cls, true).global)).name + "." + field + " is null");
    return string_of(value);
}

JavaRef JniBridge::get_static_object(JavaRef cls, const std::string& field) {
    enter();
    LocalFrame frame(env_, 8);
    return hand_out(static_field(cls, field, false), false);
}

namespace {

// One overload under consideration, with its parameter classes as local references.
struct Candidate {
    jobject reflected;
    std::vector<jclass> params;
    bool varargs;
    jclass component = nullptr;
    std::string describe;
};

}  // namespace

// Chooses the public method or constructor to call, close to the way the Java compiler does, but
// from the runtime classes of the arguments. It collects the candidates, keeps those that accept
// the arguments, then takes the most specific one. With log(Object) and log(String), a String
// argument fits both, and log(String) wins because String is a subtype of Object. The choice is
// cached in owner; failures throw and are not cached. arg_classes[i] is null for a string as well
// as for a null argument, so kind has to be tested first.
const JniBridge::Member& JniBridge::resolve(ClassInfo& owner, Target target, const std::string& name,
                                            const std::vector<JavaValue>& args,
                                            const std::vector<ClassInfo*>& arg_classes) {
    // The key is target, name, a zero byte, then one mark per argument: S for a string, N for
    // null, # and the index in classes_ for an object. A string, a null and an object whose class
    // has index 12 give SN#12 after the zero byte; the # keeps index 12 apart from 1 followed by
    // 2.
    std::string key = std::to_string(int(target)) + name + '\0';
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].kind == JavaValue::Kind::String)
            key += 'S';
        else if (!arg_classes[i])
            key += 'N';
        else
            key += '#' + std::to_string(std::find_if(classes_.begin(), classes_.end(),
                                                     [&](const auto& c) { return c.get() == arg_classes[i]; }) -
                                        classes_.begin());
    }
    if (auto it = owner.members.find(key); it != owner.members.end()) return *it->second;

    LocalFrame frame(env_, 16);
    const bool constructor = target == Target::Constructor;
    const std::string what = constructor ? "new " + owner.name : owner.name + "." + name;
    std::vector<std::string> arg_names;
    for (std::size_t i = 0; i < args.size(); ++i)
        arg_names.push_back(args[i].kind == JavaValue::Kind::String ? "java.lang.String"
                            : arg_classes[i]                        ? arg_classes[i]->name
                                                                    : "null");
    const std::string arg_list = "(" + joined(arg_names, false) + ")";

    // Every public member of that name; those of the wrong kind (static or not) only for the message.
    auto members =
        static_cast<jobjectArray>(object_call(owner.cls, constructor ? r_->get_constructors : r_->get_methods));
    const jsize count = env_->GetArrayLength(members);
    std::vector<Candidate> candidates;
    std::vector<std::string> other_kind;
    for (jsize i = 0; i < count; ++i) {
        jobject m = env_->GetObjectArrayElement(members, i);
        if (!constructor) {
            auto mname = static_cast<jstring>(object_call(m, r_->method_name));
            const bool same = string_of(mname) == name;
            env_->DeleteLocalRef(mname);
            const bool bridge = same && bool_call(m, r_->method_bridge);
            // Bridge methods are generated by the Java compiler for covariant returns and
            // generics; keeping them would add duplicates of the real method to the candidates.
            if (!same || bridge) {
                // Freed at once, since a class may have very many methods and the frame guarantees
                // room for only 16 references.
                env_->DeleteLocalRef(m);
                continue;
            }
        }
        auto params = static_cast<jobjectArray>(object_call(m, constructor ? r_->ctor_params : r_->method_params));
        const jsize n = env_->GetArrayLength(params);
        // The parameter classes of accepted candidates stay referenced until the frame ends, as
        // the comparisons below need them.
        if (env_->EnsureLocalCapacity(n + 2) != 0) check();
        Candidate c{m, {}, false, nullptr, {}};
        std::vector<std::string> pnames;
        for (jsize k = 0; k < n; ++k) {
            c.params.push_back(static_cast<jclass>(env_->GetObjectArrayElement(params, k)));
            pnames.push_back(class_name(c.params.back()));
        }
        env_->DeleteLocalRef(params);
        c.varargs = bool_call(m, constructor ? r_->ctor_varargs : r_->method_varargs);
        if (c.varargs) {
            c.component = static_cast<jclass>(object_call(c.params.back(), r_->component_type));
            pnames.back() = class_name(c.component) + "...";
        }
        bool is_static = false;
        if (!constructor) {
            is_static = int_call(m, r_->method_modifiers) & modifier_static;
        }
        c.describe = (constructor ? owner.name : name) + "(" + joined(pnames, false) + ")";
        if (!constructor && is_static != (target == Target::Static)) {
            other_kind.push_back((is_static ? "static " : "instance ") + c.describe);
            for (jclass p : c.params) env_->DeleteLocalRef(p);
            if (c.component) env_->DeleteLocalRef(c.component);
            env_->DeleteLocalRef(m);
            continue;
        }
        candidates.push_back(std::move(c));
    }
    env_->DeleteLocalRef(members);

    if (candidates.empty()) {
        std::string msg = "java.lang.NoSuchMethodError: " + owner.name + " has no public " +
                          (constructor                ? std::string("constructor")
                           : target == Target::Static ? "static method " + name
                                                      : "instance method " + name);
        if (!other_kind.empty()) msg += "; it has " + joined(other_kind);
        throw JavaException(msg);
    }

    // Primitive classes match only themselves. The receiver is the wider class:
    // Object.isAssignableFrom(String) is true.
    auto subtype = [&](jclass sub, jclass super) -> bool {
        if (env_->IsSameObject(sub, super)) return true;
        if (bool_call(sub, r_->is_primitive) || bool_call(super, r_->is_primitive)) return false;
        return bool_call(super, r_->is_assignable, sub);
    };
    // Whether argument i may be passed as a parameter of class p (a reference type).
    auto fits = [&](std::size_t i, jclass p) -> bool {
        // Arguments are strings or objects and are not unboxed, so an overload with an int
        // parameter does not apply. A null fits any reference type.
        if (bool_call(p, r_->is_primitive)) return false;
        if (args[i].kind == JavaValue::Kind::String) return subtype(r_->string_class, p);
        return !arg_classes[i] || subtype(arg_classes[i]->cls, p);
    };
    // The class of parameter i when called with variable arity.
    auto spread_param = [](const Candidate& c, std::size_t i) {
        // For f(String, Object...) index 0 gives String, and 1, 2 and beyond give Object.
        return i + 1 < c.params.size() ? c.params[i] : c.component;
    };
    auto applicable = [&](const Candidate& c, bool spread) {
        const std::size_t n = args.size();
        if (!spread) {
            if (c.params.size() != n) return false;
            for (std::size_t i = 0; i < n; ++i)
                if (!fits(i, c.params[i])) return false;
            return true;
        }
        // f(String, Object...) has two parameters and needs at least one argument when spread:
        // with n = 1, 1 + 1 < 2 is false and it may apply; with n = 0 it is refused.
        if (!c.varargs || n + 1 < c.params.size()) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (!fits(i, spread_param(c, i))) return false;
        return true;
    };
    // a is at least as specific as b.
    auto as_specific = [&](const Candidate& a, const Candidate& b, bool spread) {
        if (!spread) {
            // Both candidates accepted the same arguments at fixed arity, so their parameter
            // counts are equal.
            for (std::size_t i = 0; i < a.params.size(); ++i)
                if (!subtype(a.params[i], b.params[i])) return false;
            return true;
        }
        // For one argument, f(String, Object...) and f(Object...) are compared over max(1, 2, 1) =
        // 2 positions: String, Object against Object, Object, so the first is the more specific.
        const std::size_t n = std::max({args.size(), a.params.size(), b.params.size()});
        for (std::size_t i = 0; i < n; ++i)
            if (!subtype(spread_param(a, i), spread_param(b, i))) return false;
        return true;
    };

    // Fixed arity first; variable arity only when no overload applies as it stands.
    std::vector<const Candidate*> fitting;
    bool spread = false;
    // A varargs overload can apply here too: an array or a null in the last place is then passed
    // as the array itself.
    for (const auto& c : candidates)
        if (applicable(c, false)) fitting.push_back(&c);
    if (fitting.empty()) {
        spread = true;
        for (const auto& c : candidates)
            if (applicable(c, true)) fitting.push_back(&c);
    }
    if (fitting.empty()) {
        std::vector<std::string> all;
        for (const auto& c : candidates) all.push_back(c.describe);
        throw JavaException("java.lang.NoSuchMethodError: no " +
                            std::string(constructor ? "constructor of " + owner.name : "overload of " + what) +
                            " applies to " + arg_list + "; there are " + joined(all));
    }
    std::vector<const Candidate*> best;
    for (const Candidate* c : fitting) {
        bool most = true;
        for (const Candidate* o : fitting)
            if (o != c && !as_specific(*c, *o, spread)) most = false;
        if (most) best.push_back(c);
    }
    // Take f(String) and f(Integer) called with null: both fit and neither class is a subtype of
    // the other. Overloads that a narrower one beats, such as f(Object) beside them, are left out
    // of the list.
    if (best.empty()) {
        std::vector<std::string> alike;
        for (const Candidate* c : fitting) {
            bool beaten = false;
            for (const Candidate* o : fitting)
                if (o != c && as_specific(*o, *c, spread) && !as_specific(*c, *o, spread)) beaten = true;
            if (!beaten) alike.push_back(c->describe);
        }
        throw JavaException("java.lang.NoSuchMethodError: " + what + arg_list + " is ambiguous: " + joined(alike) +
                            " apply alike");
    }
    // Several maximally specific ones have the same parameters (a method seen through two
    // supertypes); any of them runs the same code.
    const Candidate& chosen = *best.front();

    auto member = std::make_unique<Member>();
    member->id = env_->FromReflectedMethod(chosen.reflected);
    check();
    member->params = chosen.params.size();
    member->spread = spread;
    member->component = spread ? static_cast<jclass>(env_->NewGlobalRef(chosen.component)) : nullptr;
    member->component_kind = spread ? kind_of(class_name(chosen.component)) : 'L';
    if (member->component_kind != 'L') {
        // A primitive element class is named by its keyword; keep the JNI letter only.
        env_->DeleteGlobalRef(member->component);
        member->component = nullptr;
    }
    // Stays V for constructors; invoke exempts them from its check of the return kind.
    member->returns = 'V';
    if (!constructor) {
        auto ret = static_cast<jclass>(object_call(chosen.reflected, r_->method_return));
        member->returns = kind_of(class_name(ret));
    }
    member->describe = owner.name + "." + chosen.describe;
    return *owner.members.emplace(key, std::move(member)).first->second;
}

// Converts the arguments, lets resolve pick the member and calls it. self is used only for
// instance calls. The result is a local reference in the caller's frame, or null for void and
// primitive returns; the caller has to hand it out before that frame ends.
jobject JniBridge::invoke(jobject self, ClassInfo& owner, Target target, const std::string& name,
                          const std::vector<JavaValue>& args, Wants wants) {
    // Room for the strings and class references of the arguments plus the trailing array and the
    // result; the caller's frame promised only 16.
    if (env_->EnsureLocalCapacity(jint(args.size()) * 2 + 8) != 0) check();
    std::vector<ClassInfo*> arg_classes(args.size(), nullptr);
    std::vector<jobject> refs(args.size(), nullptr);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].kind == JavaValue::Kind::String) {
            try {
                refs[i] = java_string(args[i].text);
            } catch (const std::invalid_argument& e) {
                throw JavaException("argument " + std::to_string(i + 1) + " of " + owner.name + "." + name + " is " +
                                    e.what());
            }
            continue;
        }
        // Handle 0 is Java null: the entries in refs and arg_classes stay null.
        if (args[i].object == 0) continue;
        refs[i] = held(args[i].object, false).global;
        jclass cls = env_->GetObjectClass(refs[i]);
        arg_classes[i] = &class_info(cls);
        env_->DeleteLocalRef(cls);
    }
    const Member& m = resolve(owner, target, name, args, arg_classes);
    // Tested before the call, so a method with the wrong kind of result is refused without having
    // run.
    if (wants == Wants::Object && target != Target::Constructor && m.returns != 'L')
        throw JavaException("java.lang.NoSuchMethodError: " + m.describe + " returns " +
                            (m.returns == 'V' ? "nothing" : "a primitive value") + ", not an object");

    std::vector<jvalue> values(m.params);
    // For f(String, Object...) with three arguments, m.params is 2, so fixed is 1, rest is 2, and
    // values holds the string and an array of the other two.
    const std::size_t fixed = m.spread ? m.params - 1 : m.params;
    for (std::size_t i = 0; i < fixed; ++i) values[i].l = refs[i];
    if (m.spread) {
        const jsize rest = jsize(args.size() - fixed);
        jarray array = nullptr;
        switch (m.component_kind) {
            case 'L': {
                jobjectArray objects = env_->NewObjectArray(rest, m.component, nullptr);
                check();
                for (jsize k = 0; k < rest; ++k) env_->SetObjectArrayElement(objects, k, refs[fixed + k]);
                array = objects;
                break;
            }
            // Only an empty trailing part fits a primitive element class.
            case 'Z':
                array = env_->NewBooleanArray(0);
                break;
            case 'B':
                array = env_->NewByteArray(0);
                break;
            case 'C':
                array = env_->NewCharArray(0);
                break;
            case 'S':
                array = env_->NewShortArray(0);
                break;
            case 'I':
                array = env_->NewIntArray(0);
                break;
            case 'J':
                array = env_->NewLongArray(0);
                break;
            case 'F':
                array = env_->NewFloatArray(0);
                break;
            default:
                array = env_->NewDoubleArray(0);
                break;
        }
        check();
        values[fixed].l = array;
    }

    const jvalue* v = values.data();
    jobject result = nullptr;
    if (target == Target::Constructor) {
        result = env_->NewObjectA(owner.cls, m.id, v);
    } else if (target == Target::Static) {
        jclass c = owner.cls;
        // JNI has a separate function for each return type and requires the matching one, even
        // though a primitive result is discarded.
        switch (m.returns) {
            case 'V':
                env_->CallStaticVoidMethodA(c, m.id, v);
                break;
            case 'L':
                result = env_->CallStaticObjectMethodA(c, m.id, v);
                break;
            case 'Z':
                env_->CallStaticBooleanMethodA(c, m.id, v);
                break;
            case 'B':
                env_->CallStaticByteMethodA(c, m.id, v);
                break;
            case 'C':
                env_->CallStaticCharMethodA(c, m.id, v);
                break;
            case 'S':
                env_->CallStaticShortMethodA(c, m.id, v);
                break;
            case 'I':
                env_->CallStaticIntMethodA(c, m.id, v);
                break;
            case 'J':
                env_->CallStaticLongMethodA(c, m.id, v);
                break;
            case 'F':
                env_->CallStaticFloatMethodA(c, m.id, v);
                break;
            default:
                env_->CallStaticDoubleMethodA(c, m.id, v);
                break;
        }
    } else {
        switch (m.returns) {
            case 'V':
                env_->CallVoidMethodA(self, m.id, v);
                break;
            case 'L':
                result = env_->CallObjectMethodA(self, m.id, v);
                break;
            case 'Z':
                env_->CallBooleanMethodA(self, m.id, v);
                break;
            case 'B':
                env_->CallByteMethodA(self, m.id, v);
                break;
            case 'C':
                env_->CallCharMethodA(self, m.id, v);
                break;
            case 'S':
                env_->CallShortMethodA(self, m.id, v);
                break;
            case 'I':
                env_->CallIntMethodA(self, m.id, v);
                break;
            case 'J':
                env_->CallLongMethodA(self, m.id, v);
                break;
            case 'F':
                env_->CallFloatMethodA(self, m.id, v);
                break;
            default:
                env_->CallDoubleMethodA(self, m.id, v);
                break;
        }
    }
    // An exception thrown by the Java method surfaces here; result must not be used in that case.
    check();
    return result;
}

// The name <init> serves only the cache key and argument errors, as resolve does not match
// constructors by name.
JavaRef JniBridge::new_object(JavaRef cls, const std::vector<JavaValue>& args) {
    enter();
    LocalFrame frame(env_, 16);
    ClassInfo& info = class_info(static_cast<jclass>(held(cls, true).global));
    return hand_out(invoke(nullptr, info, Target::Constructor, "<init>", args, Wants::Object), false);
}

// Whatever the method returns is dropped: an object result is freed with the frame.
void JniBridge::call_static(JavaRef cls, const std::string& method, const std::vector<JavaValue>& args) {
    enter();
    LocalFrame frame(env_, 16);
    ClassInfo& info = class_info(static_cast<jclass>(held(cls, true).global));
    invoke(nullptr, info, Target::Static, method, args, Wants::Nothing);
}

// A null result gives handle 0; a void or primitive method throws before it runs.
JavaRef JniBridge::call_static_object(JavaRef cls, const std::string& method, const std::vector<JavaValue>& args) {
    enter();
    LocalFrame frame(env_, 16);
    ClassInfo& info = class_info(static_cast<jclass>(held(cls, true).global));
    return hand_out(invoke(nullptr, info, Target::Static, method, args, Wants::Object), false);
}

// The method is looked up in the object's runtime class, so public methods that a subclass adds
// can be called too.
void JniBridge::call(JavaRef obj, const std::string& method, const std::vector<JavaValue>& args) {
    enter();
    LocalFrame frame(env_, 16);
    jobject self = held(obj, false).global;
    jclass cls = env_->GetObjectClass(self);
    invoke(self, class_info(cls), Target::Instance, method, args, Wants::Nothing);
}

JavaRef JniBridge::call_object(JavaRef obj, const std::string& method, const std::vector<JavaValue>& args) {
    enter();
    LocalFrame frame(env_, 16);
    jobject self = held(obj, false).global;
    jclass cls = env_->GetObjectClass(self);
    // hand_out runs inside the return expression, before the frame's destructor frees the local
    // result.
    return hand_out(invoke(self, class_info(cls), Target::Instance, method, args, Wants::Object), false);
}

// May be called from any thread. Elsewhere than on the owner thread the handle only joins the
// queue that the next enter empties; until then its Java object stays reachable. Unknown handles
// and 0 are ignored, so a second release does nothing. It must not call enter, which itself calls
// release.
void JniBridge::release(JavaRef ref) noexcept {
    if (std::this_thread::get_id() != owner_) {
        std::lock_guard<std::mutex> lock(foreign_releases_mutex_);
        foreign_releases_.push_back(ref);
        return;
    }
    auto it = refs_.find(ref);
    if (it == refs_.end()) return;
    env_->DeleteGlobalRef(it->second.global);
    refs_.erase(it);
}

}  // namespace services::java
