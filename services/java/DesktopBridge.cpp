/*
 * Emulates a few Java classes in memory and turns two of their calls, a share and a content
 * opening, into desktop actions. Lookups and constructors hand out numbered references kept in
 * refs_; a call resolves its reference, records itself, then is matched by class, method name and
 * argument signature. A match changes an intent, builds one, or reaches start_activity or
 * open_content. Whatever does not match throws a JavaException worded like Java's own error. An
 * object may have several references, and each stays in refs_ until it is released.
 */
#include "services/java/DesktopBridge.h"

#include "platform/BuildSettings.h"
#include "platform/Controls.h"

namespace services::java {

using platform::JavaException;
using platform::JavaRef;
using platform::JavaValue;

namespace {
const std::string intent_class = "android.content.Intent";
const std::map<std::string, std::string> intent_constants = {
    {"ACTION_SEND", "android.intent.action.SEND"}, {"ACTION_CHOOSER", "android.intent.action.CHOOSER"},
    {"EXTRA_TEXT", "android.intent.extra.TEXT"},   {"EXTRA_INTENT", "android.intent.extra.INTENT"},
    {"EXTRA_TITLE", "android.intent.extra.TITLE"},
};

// Escapes quotes and backslashes, so an argument's end stays clear in the call log: a"b is written
// as "a\"b".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// "OS": an object then a string.
std::string signature(const std::vector<JavaValue>& args) {
    // Anything but a string counts as an object, a null reference included, so (null, "x") gives
    // "OS" and null has to be checked after the match.
    std::string s;
    for (const auto& a : args) s += a.kind == JavaValue::Kind::String ? 'S' : 'O';
    return s;
}

std::string java_signature(const std::vector<JavaValue>& args) {
    std::string s;
    for (const auto& a : args) {
        if (!s.empty()) s += ", ";
        s += a.kind == JavaValue::Kind::String ? "String" : "Object";
    }
    return "(" + s + ")";
}

[[noreturn]] void no_method(const std::string& cls, const std::string& method, const std::vector<JavaValue>& args) {
    throw JavaException("java.lang.NoSuchMethodError: " + cls + "." + method + java_signature(args));
}
}  // namespace

// An emulated object, either the activity or an intent, told apart by class_name. It is shared:
// several references, and the extras of a chooser, can point to the same one, so a change through
// one shows through all.
struct DesktopBridge::Instance {
    std::string class_name;
    std::string action;
    std::string type;
    struct Extra {
        std::string text;
        std::shared_ptr<Instance> object;
    };
    // Keyed by the full extra name, such as the value of EXTRA_TEXT. An entry carries a text or an
    // object, with the other left empty.
    std::map<std::string, Extra> extras;
};

DesktopBridge::DesktopBridge(platform::TraceSink& trace, DesktopSettings settings)
    : trace_(trace), settings_(std::move(settings)) {
    // The class names must be settled before the activity below copies its own.
    if (settings_.content_opener_class.empty()) settings_.content_opener_class = build_settings::content_opener_class;
    if (settings_.player_activity_class.empty())
        settings_.player_activity_class = build_settings::player_activity_class;
    // With a shared opener given, opener_command is ignored and the opener keeps the command it
    // has.
    opener_ = settings_.opener ? settings_.opener
                               : std::make_shared<DesktopOpener>(settings_.opener_command, platform::Poster());
    // The single activity of this bridge. Later checks compare this pointer, not the class name.
    activity_ = std::make_shared<Instance>();
    activity_->class_name = settings_.player_activity_class;
}

// Uninstalls only if this bridge is still the installed one, so a bridge installed after it stays.
// The control has to go because its callback holds `this`.
DesktopBridge::~DesktopBridge() {
    if (platform::java_bridge() == this) platform::install_java_bridge(nullptr);
    if (controls_) platform::Controls::instance().remove("java");
}

void DesktopBridge::install_controls() {
    controls_ = true;
    // An empty reply means the command was accepted; other input gets the usage text and changes
    // nothing.
    platform::Controls::instance().set("java", [this](const std::vector<std::string>& a) -> std::string {
        if (a.size() == 2 && a[0] == "trace" && (a[1] == "on" || a[1] == "off")) {
            set_trace_calls(a[1] == "on");
            return "";
        }
        if (a.size() == 2 && a[0] == "opener") {
            // Acts on the opener itself, so whatever else shares that opener gets the new command
            // too.
            set_opener_command(a[1]);
            return "";
        }
        if (a.size() == 2 && (a[0] == "hide" || a[0] == "unhide")) {
            set_hidden(a[1], a[0] == "hide");
            return "";
        }
        return "java: expected 'trace on|off', 'opener COMMAND', 'hide CLASS' or 'unhide CLASS'";
    });
}

// Names form a set, not a count: after hiding one twice, a single unhide shows it again.
void DesktopBridge::set_hidden(const std::string& name, bool hidden) {
    if (hidden)
        hidden_.insert(name);
    else
        hidden_.erase(name);
}

void DesktopBridge::record(std::string call) {
    // Traced first, since the next line moves the text away.
    if (trace_calls_) trace_.line("java: " + call);
    calls_.push_back(std::move(call));
}

// Gives "null" for 0, "@CLASS" for an object and the bare name for a class. An unknown id yields
// text instead of an exception, so a call with a bad argument can still be recorded before it is
// refused.
std::string DesktopBridge::describe(JavaRef id) const {
    if (id == 0) return "null";
    auto it = refs_.find(id);
    if (it == refs_.end()) return "@invalid#" + std::to_string(id);
    return it->second.instance ? "@" + it->second.instance->class_name : it->second.class_name;
}

std::string DesktopBridge::describe(const std::vector<JavaValue>& args) const {
    std::string s;
    for (const auto& a : args) {
        if (!s.empty()) s += ", ";
        s += a.kind == JavaValue::Kind::String ? quoted(a.text) : describe(a.object);
    }
    return "(" + s + ")";
}

// Resolves a reference and insists on its sort, class or object. Ids start at 1, so a null
// reference throws here like a released one. The result points into refs_ and lasts until that
// entry is released; the callers copy out what they need.
const DesktopBridge::Ref& DesktopBridge::ref(JavaRef id, bool want_class) const {
    auto it = refs_.find(id);
    if (it == refs_.end())
        throw JavaException("invalid Java reference #" + std::to_string(id) + " (already released?)");
    if (want_class && it->second.instance)
        throw JavaException("a Java object was used where a class was expected: @" + it->second.instance->class_name);
    if (!want_class && !it->second.instance)
        throw JavaException("a Java class was used where an object was expected: " + it->second.class_name);
    return it->second;
}

// Makes a new reference even for an object that already has one, and each needs its own release. A
// null object becomes reference 0, which takes no entry.
JavaRef DesktopBridge::adopt(std::shared_ptr<Instance> instance) {
    if (!instance) return 0;
    JavaRef id = next_++;
    std::string name = instance->class_name;
    refs_[id] = Ref{std::move(name), std::move(instance)};
    return id;
}

JavaRef DesktopBridge::find_class(const std::string& name) {
    // Recorded before the check, so failed lookups appear in the log as well.
    record("class " + name);
    bool known =
        name == intent_class || name == settings_.content_opener_class || name == settings_.player_activity_class;
    // A hidden class is refused only here: references obtained earlier keep working.
    if (!known || hidden_.count(name)) throw JavaException("java.lang.ClassNotFoundException: " + name);
    JavaRef id = next_++;
    refs_[id] = Ref{name, nullptr};
    return id;
}

std::string DesktopBridge::get_static_string(JavaRef cls, const std::string& field) {
    // A bad reference throws before anything is recorded; the same order holds in the other calls
    // below.
    const std::string name = ref(cls, true).class_name;
    record("static-string " + name + "." + field);
    // Fields are hidden under "CLASS.FIELD", separately from the class, and then fail like an
    // unknown field.
    if (name == intent_class && !hidden_.count(name + "." + field)) {
        auto it = intent_constants.find(field);
        if (it != intent_constants.end()) return it->second;
    }
    throw JavaException("java.lang.NoSuchFieldError: no static String field " + field + " in " + name);
}

JavaRef DesktopBridge::get_static_object(JavaRef cls, const std::string& field) {
    const std::string name = ref(cls, true).class_name;
    record("static-object " + name + "." + field);
    if (name == settings_.player_activity_class && field == "currentActivity" && !hidden_.count(name + "." + field))
        return adopt(activity_);
    throw JavaException("java.lang.NoSuchFieldError: no static object field " + field + " in " + name);
}

JavaRef DesktopBridge::new_object(JavaRef cls, const std::vector<JavaValue>& args) {
    const std::string name = ref(cls, true).class_name;
    record("new " + name + describe(args));
    std::string sig = signature(args);
    // Two constructors exist: no arguments, or one string that becomes the action.
    if (name != intent_class || (sig != "" && sig != "S")) no_method(name, "<init>", args);
    auto intent = std::make_shared<Instance>();
    intent->class_name = intent_class;
    if (sig == "S") intent->action = args[0].text;
    return adopt(std::move(intent));
}

void DesktopBridge::call_static(JavaRef cls, const std::string& method, const std::vector<JavaValue>& args) {
    const std::string name = ref(cls, true).class_name;
    record("call-static " + name + "." + method + describe(args));
    // The result is dropped without a reference, so the caller has nothing to release.
    invoke_static(name, method, args, Returns::Nothing);
}

JavaRef DesktopBridge::call_static_object(JavaRef cls, const std::string& method, const std::vector<JavaValue>& args) {
    const std::string name = ref(cls, true).class_name;
    record("call-static " + name + "." + method + describe(args));
    return adopt(invoke_static(name, method, args, Returns::Object));
}

void DesktopBridge::call(JavaRef obj, const std::string& method, const std::vector<JavaValue>& args) {
    // The copied pointer keeps the object alive through the call, whatever becomes of its entry in
    // refs_.
    auto self = ref(obj, false).instance;
    record("call " + describe(obj) + "." + method + describe(args));
    invoke(self, method, args, Returns::Nothing);
}

JavaRef DesktopBridge::call_object(JavaRef obj, const std::string& method, const std::vector<JavaValue>& args) {
    auto self = ref(obj, false).instance;
    record("call " + describe(obj) + "." + method + describe(args));
    return adopt(invoke(self, method, args, Returns::Object));
}

void DesktopBridge::release(JavaRef id) noexcept {
    auto it = refs_.find(id);
    if (it == refs_.end()) return;
    // Must come before the erase, or the log would show "@invalid#" and the id. Unknown or null
    // ids are ignored and leave no record.
    record("release " + describe(id));
    refs_.erase(it);
}

std::shared_ptr<DesktopBridge::Instance> DesktopBridge::invoke_static(const std::string& cls, const std::string& method,
                                                                      const std::vector<JavaValue>& args,
                                                                      Returns returns) {
    // Matches on class, method and signature together. Null is the result of a void method;
    // no_method does not return, so there is no further path.
    std::string sig = signature(args);
    if (cls == intent_class && method == "createChooser" && sig == "OS") {
        // A null intent is accepted here and fails only when the chooser is started. An object
        // that is not an intent counts as a signature mismatch.
        auto target = args[0].object ? ref(args[0].object, false).instance : nullptr;
        if (target && target->class_name != intent_class) no_method(cls, method, args);
        auto chooser = std::make_shared<Instance>();
        chooser->class_name = intent_class;
        chooser->action = intent_constants.at("ACTION_CHOOSER");
        chooser->extras[intent_constants.at("EXTRA_INTENT")].object = target;
        chooser->extras[intent_constants.at("EXTRA_TITLE")].text = args[1].text;
        return chooser;
    }
    if (cls == settings_.content_opener_class && method == "OpenContent" && sig == "OS") {
        // Checked before the action, so a caller expecting an object gets the error and nothing is
        // opened.
        if (returns == Returns::Object)
            throw JavaException("java.lang.NoSuchMethodError: " + cls + ".OpenContent returns void");
        open_content(args);
        return nullptr;
    }
    no_method(cls, method, args);
}

std::shared_ptr<DesktopBridge::Instance> DesktopBridge::invoke(const std::shared_ptr<Instance>& self,
                                                               const std::string& method,
                                                               const std::vector<JavaValue>& args, Returns returns) {
    std::string sig = signature(args);
    // The setters return the intent itself, as in Java. Through call_object, setAction therefore
    // gives a second reference to the same intent, not a copy.
    if (self->class_name == intent_class) {
        if (method == "setAction" && sig == "S") {
            self->action = args[0].text;
            return self;
        }
        if (method == "setType" && sig == "S") {
            self->type = args[0].text;
            return self;
        }
        if (method == "putExtra" && sig == "SS") {
            // Replaces the whole entry, so an object stored earlier under that name is dropped.
            self->extras[args[0].text] = Instance::Extra{args[1].text, nullptr};
            return self;
        }
    }
    if (self == activity_ && method == "startActivity" && sig == "O") {
        if (returns == Returns::Object)
            throw JavaException("java.lang.NoSuchMethodError: " + self->class_name + ".startActivity returns void");
        if (!args[0].object) throw JavaException("java.lang.NullPointerException: startActivity with a null intent");
        start_activity(ref(args[0].object, false).instance);
        return nullptr;
    }
    no_method(self->class_name, method, args);
}

// Handles a plain-text send intent, bare or inside a chooser. With action ACTION_SEND, type
// text/plain and EXTRA_TEXT "hi", it traces "share: hi" and passes "hi" to the clipboard callback
// if one is set.
void DesktopBridge::start_activity(const std::shared_ptr<Instance>& intent) {
    if (intent->class_name != intent_class)
        throw JavaException("java.lang.ClassCastException: " + intent->class_name + " is not an Intent");
    std::shared_ptr<Instance> target = intent;
    // Unwraps one level only: a chooser inside a chooser finds no handler and throws below.
    if (intent->action == intent_constants.at("ACTION_CHOOSER")) {
        auto it = intent->extras.find(intent_constants.at("EXTRA_INTENT"));
        target = it == intent->extras.end() ? nullptr : it->second.object;
    }
    if (target && target->action == intent_constants.at("ACTION_SEND") && target->type == "text/plain") {
        auto text = target->extras.find(intent_constants.at("EXTRA_TEXT"));
        if (text != target->extras.end()) {
            trace_.line("share: " + text->second.text);
            if (settings_.clipboard) settings_.clipboard(text->second.text);
            return;
        }
    }
    // For a chooser these describe the inner intent; without one both stay empty.
    std::string act = target ? target->action : "";
    std::string typ = target ? target->type : "";
    throw JavaException("android.content.ActivityNotFoundException: No Activity found to handle Intent { act=" + act +
                        " typ=" + typ + " }");
}

void DesktopBridge::open_content(const std::vector<JavaValue>& args) {
    if (!args[0].object) throw JavaException("java.lang.NullPointerException: OpenContent with a null activity");
    // Compares identity, so the argument must come from this bridge's currentActivity.
    if (ref(args[0].object, false).instance != activity_)
        throw JavaException("java.lang.IllegalArgumentException: OpenContent needs the running activity");
    const std::string& path = args[1].text;
    // An empty result also covers an empty command, so the trace line below is written though no
    // program starts. If the opener cannot start, the throw skips that line.
    if (std::string error = opener_->open(path, platform::HandOffFailure::Kind::Content); !error.empty())
        throw JavaException("java.io.IOException: " + error);
    trace_.line("open: " + trace_.path(path));
}

}  // namespace services::java
