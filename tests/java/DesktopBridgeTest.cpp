/*
 * Exercises the desktop Java bridge through the JavaClass and JavaObject handles that the app
 * itself uses. Each test gets a new bridge, installed as the process-wide one, and the handles
 * reach it from there. The bridge records every call as a line of text, counts live references and
 * reports Java-side failures as JavaException. A text share ends as a clipboard entry and a trace
 * line. Handles release their reference when the last copy goes, so the expected logs depend on
 * C++ scopes and destruction order.
 */
#include <gtest/gtest.h>

#include "engine/Trace.h"
#include "platform/BuildSettings.h"
#include "platform/Controls.h"
#include "services/java/DesktopBridge.h"

using engine::Trace;
using platform::JavaClass;
using platform::JavaException;
using platform::JavaObject;
using services::java::DesktopBridge;
using services::java::DesktopSettings;

namespace {

const std::string activity_class = build_settings::player_activity_class;
const std::string opener_class = build_settings::content_opener_class;

class DesktopBridgeTest : public ::testing::Test {
protected:
    // The trace belongs to the whole process, so it is cleared last, once the bridge is in place.
    void SetUp() override {
        DesktopSettings s;
        // Collects the shared text in the fixture instead of a real clipboard. The callback holds
        // this, which is sound because TearDown drops the bridge before the fixture is destroyed.
        s.clipboard = [this](const std::string& text) { clipboard.push_back(text); };
        bridge = std::make_unique<DesktopBridge>(Trace::instance(), s);
        platform::install_java_bridge(bridge.get());
        Trace::instance().clear();
    }
    void TearDown() override { bridge.reset(); }

    // The share road as the app walks it.
    void share(const std::string& text, const std::string& title) {
        // The five handles made here are released in reverse order of declaration when the
        // function returns: chooser, activity, intent, player, intent_class. Reordering the
        // declarations changes the end of the expected log.
        JavaClass intent_class("android.content.Intent");
        JavaClass player(activity_class);
        JavaObject intent = intent_class.new_object();
        // The argument is evaluated first, so the static-string line precedes the call line. The
        // object that call_object returns is not kept, so its release follows at the end of the
        // statement.
        intent.call_object("setAction", {intent_class.get_static_string("ACTION_SEND")});
        intent.call_object("putExtra", {intent_class.get_static_string("EXTRA_TEXT"), text});
        intent.call_object("setType", {"text/plain"});
        JavaObject activity = player.get_static_object("currentActivity");
        JavaObject chooser = intent_class.call_static_object("createChooser", {intent, title});
        activity.call("startActivity", {chooser});
    }

    std::vector<std::string> clipboard;
    std::unique_ptr<DesktopBridge> bridge;
};

TEST_F(DesktopBridgeTest, ShareRecordsEveryCallInOrderAndPutsTheTextOnTheClipboard) {
    share("market://details?id=org.modshelf.app", "Share");
    std::vector<std::string> expected{
        "class android.content.Intent",
        "class " + activity_class,
        "new android.content.Intent()",
        "static-string android.content.Intent.ACTION_SEND",
        "call @android.content.Intent.setAction(\"android.intent.action.SEND\")",
        "release @android.content.Intent",
        "static-string android.content.Intent.EXTRA_TEXT",
        "call @android.content.Intent.putExtra(\"android.intent.extra.TEXT\", "
        "\"market://details?id=org.modshelf.app\")",
        "release @android.content.Intent",
        "call @android.content.Intent.setType(\"text/plain\")",
        "release @android.content.Intent",
        "static-object " + activity_class + ".currentActivity",
        "call-static android.content.Intent.createChooser(@android.content.Intent, \"Share\")",
        "call @" + activity_class + ".startActivity(@android.content.Intent)",
        "release @android.content.Intent",
        "release @" + activity_class,
        "release @android.content.Intent",
        "release " + activity_class,
        "release android.content.Intent",
    };
    EXPECT_EQ(bridge->calls(), expected);
    EXPECT_EQ(clipboard, std::vector<std::string>{"market://details?id=org.modshelf.app"});
    EXPECT_EQ(Trace::instance().lines(), std::vector<std::string>{"share: market://details?id=org.modshelf.app"});
    // Every reference taken on the way has been given back, including those for the discarded
    // results of the setters.
    EXPECT_EQ(bridge->live_references(), 0);
}

// Tracing copies each recorded call into the trace with "java: " in front. intent_class is still
// alive at the comparison, so no release line is expected yet.
TEST_F(DesktopBridgeTest, TracedCallsBecomeTraceLines) {
    bridge->set_trace_calls(true);
    JavaClass intent_class("android.content.Intent");
    EXPECT_EQ(intent_class.get_static_string("EXTRA_TEXT"), "android.intent.extra.TEXT");
    std::vector<std::string> expected{"java: class android.content.Intent",
                                      "java: static-string android.content.Intent.EXTRA_TEXT"};
    EXPECT_EQ(Trace::instance().lines(), expected);
}

TEST_F(DesktopBridgeTest, StartingAnythingButATextShareFails) {
    JavaClass intent_class("android.content.Intent");
    // The class handle is a temporary, gone after this line; the activity object has a reference
    // of its own and stays usable.
    JavaObject activity = JavaClass(activity_class).get_static_object("currentActivity");
    JavaObject view = intent_class.new_object({"android.intent.action.VIEW"});
    EXPECT_THROW(activity.call("startActivity", {view}), JavaException);
    JavaObject send = intent_class.new_object();
    send.call("setAction", {intent_class.get_static_string("ACTION_SEND")});
    // The action is right but the type is not text/plain, which alone is enough for the start to
    // be refused.
    send.call("setType", {"image/png"});
    JavaObject chooser = intent_class.call_static_object("createChooser", {send, "Share"});
    try {
        activity.call("startActivity", {chooser});
        ADD_FAILURE() << "a send of an image was accepted";
    } catch (const JavaException& e) {
        // The message describes the send inside the chooser, not the chooser that was passed to
        // startActivity.
        EXPECT_EQ(std::string(e.what()),
                  "android.content.ActivityNotFoundException: No Activity found to handle Intent { "
                  "act=android.intent.action.SEND typ=image/png }");
    }
    // A refused start must leave no trace of a share: no clipboard text and no line.
    EXPECT_TRUE(clipboard.empty());
    EXPECT_TRUE(Trace::instance().lines().empty());
}

TEST_F(DesktopBridgeTest, JavaSideFailuresComeBackAsJavaExceptions) {
    JavaClass intent_class("android.content.Intent");
    JavaClass opener(opener_class);
    JavaObject intent = intent_class.new_object();
    // A default-constructed handle refers to no object and is passed to Java as null.
    JavaObject nothing;
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {"unknown class", [] { JavaClass("org.example.Missing"); },
         "java.lang.ClassNotFoundException: org.example.Missing"},
        {"unknown field", [&] { intent_class.get_static_string("ACTION_FLY"); },
         "java.lang.NoSuchFieldError: no static String field ACTION_FLY in android.content.Intent"},
        {"object field read as string", [&] { JavaClass(activity_class).get_static_string("currentActivity"); },
         "java.lang.NoSuchFieldError: no static String field currentActivity in " + activity_class},
        {"wrong signature", [&] { intent.call("putExtra", {"only one"}); },
         "java.lang.NoSuchMethodError: android.content.Intent.putExtra(String)"},
        {"void method asked for an object",
         [&] {
             // The activity is null here too, yet the message is about the void return, so that
             // check comes before the one for the activity.
             opener.call_static_object("OpenContent", {nothing, "/x"});
         },
         "java.lang.NoSuchMethodError: " + opener_class + ".OpenContent returns void"},
        {"null activity",
         [&] {
             opener.call_static("OpenContent", {nothing, "/x"});
         },
         "java.lang.NullPointerException: OpenContent with a null activity"},
        {"not the activity",
         [&] {
             // An Intent is a live object, so this passes the null check and fails on being
             // something other than the activity.
             opener.call_static("OpenContent", {intent, "/x"});
         },
         "java.lang.IllegalArgumentException: OpenContent needs the running activity"},
        {"call on null", [&] { nothing.call("setType", {"text/plain"}); },
         "java.lang.NullPointerException: setType called on a null object"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // ADD_FAILURE does not stop the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const JavaException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
}

TEST_F(DesktopBridgeTest, AHiddenClassIsNotFoundUntilShownAgain) {
    bridge->set_hidden(opener_class, true);
    EXPECT_THROW(JavaClass{opener_class}, JavaException);
    bridge->set_hidden(opener_class, false);
    EXPECT_FALSE(JavaClass(opener_class).is_empty());
    // The failed lookup is recorded as well but gives nothing to release, hence two class lines
    // and one release. The temporary in the check above is already gone by now.
    EXPECT_EQ(bridge->calls(),
              (std::vector<std::string>{"class " + opener_class, "class " + opener_class, "release " + opener_class}));
}

TEST_F(DesktopBridgeTest, AHandleIsReleasedOnceWhateverHowManyCopies) {
    JavaClass a(activity_class);
    JavaClass b = a;
    // Copies share one reference, so releasing through b empties a as well.
    b.release();
    EXPECT_TRUE(a.is_empty());
    // An emptied handle throws without reaching the bridge: the log below has no static-object
    // line.
    EXPECT_THROW(a.get_static_object("currentActivity"), JavaException);
    {
        JavaClass c(activity_class);
        JavaClass d = c;
    }
    // a and b are still in scope but already released, and c and d shared one reference, so two
    // lookups match exactly two releases.
    EXPECT_EQ(bridge->calls(), (std::vector<std::string>{"class " + activity_class, "release " + activity_class,
                                                         "class " + activity_class, "release " + activity_class}));
    EXPECT_EQ(bridge->live_references(), 0);
}

TEST_F(DesktopBridgeTest, HandlesOutlivingTheBridgeAreDroppedSilently) {
    // Held on the heap so that it can be destroyed after the bridge.
    auto held = std::make_unique<JavaClass>(activity_class);
    bridge.reset();  // uninstalls itself
    EXPECT_EQ(platform::java_bridge(), nullptr);
    // With no bridge installed there is nobody to tell about the release; dropping the handle must
    // neither throw nor crash.
    held.reset();
    EXPECT_THROW(JavaClass{activity_class}, JavaException);
}

TEST_F(DesktopBridgeTest, TheSessionControlSetsTracingHidingAndTheOpener) {
    bridge->install_controls();
    auto& controls = platform::Controls::instance();
    // A control answers with an empty text when it accepts the command and with a usage text when
    // it does not.
    EXPECT_EQ(controls.handle("java", {"trace", "on"}), "");
    EXPECT_EQ(controls.handle("java", {"hide", opener_class}), "");
    EXPECT_THROW(JavaClass{opener_class}, JavaException);
    EXPECT_EQ(controls.handle("java", {"unhide", opener_class}), "");
    EXPECT_NO_THROW(JavaClass{opener_class});
    EXPECT_EQ(controls.handle("java", {"trace", "maybe"}),
              "java: expected 'trace on|off', 'opener COMMAND', 'hide CLASS' or 'unhide CLASS'");
    // The first line comes from the lookup of the hidden class, so a failed lookup is traced too,
    // and the commands before it added no line.
    EXPECT_EQ(Trace::instance().lines().front(), "java: class " + opener_class);
    bridge.reset();
    // The control goes away with its bridge. No value means that nobody handled the command, which
    // differs from the empty text for success.
    EXPECT_FALSE(controls.handle("java", {"trace", "on"}).has_value());
}

}  // namespace
