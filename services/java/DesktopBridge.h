#pragma once

// The desktop backend of the Java bridge: a small table of emulated classes mapped to desktop
// actions.
//   - the intent class "android.content.Intent" (ACTION_SEND, EXTRA_TEXT, setAction, putExtra,
//     setType, createChooser): starting a chooser over a text/plain send intent is the
//     desktop's share: the text goes to the clipboard callback and the trace says
//     "share: TEXT";
//   - the player activity class, whose static "currentActivity" is the running activity (with
//     its startActivity);
//   - the content-opener class, whose static OpenContent(activity, path) runs the desktop's
//     opener with the path as its only argument (never through a shell) and traces
//     "open: PATH"; a failure it ends with later is a hand-off failure of the pack.
// Every call the app makes is recorded in order, as a line of text (see calls()).

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/JavaBridge.h"
#include "platform/TraceSink.h"
#include "services/java/DesktopOpener.h"

namespace services::java {

struct DesktopSettings {
    // The program that opens content, looked up in PATH; empty: nothing is started (a host
    // without a desktop), the trace line still says what was to be opened.
    std::string opener_command = "xdg-open";
    // The desktop's opener, shared with whatever else opens things (links); none: one of the
    // bridge's own with `opener_command`.
    std::shared_ptr<DesktopOpener> opener;
    // Receives the text of a share; may be empty (the trace line still says what was shared).
    std::function<void(const std::string&)> clipboard;
    std::string content_opener_class;   // default: the build setting
    std::string player_activity_class;  // default: the build setting
};

class DesktopBridge : public platform::JavaBridge {
public:
    // `trace` takes the "share: …", "open: …" and "java: …" lines.
    explicit DesktopBridge(platform::TraceSink& trace, DesktopSettings settings = {});
    // Uninstalls itself from platform/ if installed, removes its session control.
    ~DesktopBridge() override;

    // Registers the session control "java": `java trace on|off` (every call also becomes a
    // trace line "java: CALL"), `java opener CMD`, `java hide CLASS`, `java unhide CLASS`
    // (a hidden class is not found, as if the package lacked it; "CLASS.FIELD" hides a static
    // field the same way).
    void install_controls();

    const std::vector<std::string>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }
    void set_trace_calls(bool on) { trace_calls_ = on; }
    void set_opener_command(std::string command) { opener_->set_command(std::move(command)); }
    // Hides a class ("org.x.Y") or one of its static fields ("org.x.Y.currentActivity").
    void set_hidden(const std::string& name, bool hidden);
    // Waits up to `seconds` for opener processes; their exit statuses.
    std::vector<int> wait_openers(double seconds) { return opener_->wait(seconds); }
    // References handed out and not yet released.
    int live_references() const { return int(refs_.size()); }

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

    struct Instance;

private:
    struct Ref {
        std::string class_name;              // the class, for a class reference
        std::shared_ptr<Instance> instance;  // null for a class reference
    };
    enum class Returns { Nothing, Object };

    const Ref& ref(platform::JavaRef id, bool want_class) const;
    platform::JavaRef adopt(std::shared_ptr<Instance> instance);
    std::shared_ptr<Instance> invoke_static(const std::string& cls, const std::string& method,
                                            const std::vector<platform::JavaValue>& args, Returns returns);
    std::shared_ptr<Instance> invoke(const std::shared_ptr<Instance>& self, const std::string& method,
                                     const std::vector<platform::JavaValue>& args, Returns returns);
    void start_activity(const std::shared_ptr<Instance>& intent);
    void open_content(const std::vector<platform::JavaValue>& args);
    std::string describe(const std::vector<platform::JavaValue>& args) const;
    std::string describe(platform::JavaRef id) const;
    void record(std::string call);

    platform::TraceSink& trace_;
    DesktopSettings settings_;
    std::shared_ptr<Instance> activity_;
    std::map<platform::JavaRef, Ref> refs_;
    platform::JavaRef next_ = 1;
    std::set<std::string> hidden_;
    std::vector<std::string> calls_;
    bool trace_calls_ = false;
    bool controls_ = false;
    std::shared_ptr<DesktopOpener> opener_;
};

}  // namespace services::java
