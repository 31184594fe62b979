// The app's own scripts against real Java classes through the JNI backend.

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/install/AndroidContentOpenerWrapper.h"
#include "app/rating/Share.h"
#include "engine/Trace.h"
#include "platform/BuildSettings.h"
#include "tests/java/JvmFixture.h"

using namespace app;

using platform::JavaClass;
using platform::JavaException;
using platform::JavaObject;

namespace {

const std::string opener = build_settings::content_opener_class;
const std::string activity = build_settings::player_activity_class;

// What a call threw (the message of its JavaException), or "" when it did not throw.
template <class F>
std::string thrown(F call) {
    // Catches JavaException alone; any other exception travels on and fails the test.
    try {
        call();
    } catch (const JavaException& e) {
        return e.what();
    }
    return "";
}

class JniRoadsTest : public JvmTest {};

TEST_F(JniRoadsTest, ShareStartsAChooserOverAPlainTextSendOfTheStoreLink) {
    // Two clicks on one Share show that the second builds its own intent and chooser instead of
    // reusing the first.
    Share share;
    share.OnShareClicked();
    share.OnShareClicked();
    // The chooser is itself an Intent that carries the send as an extra. The "target calls" part
    // lists the calls made on that inner send with their parameter types, which shows the Java
    // overload that was picked.
    const std::string started =
        "startActivity Intent { act=android.intent.action.CHOOSER extras={android.intent.extra.INTENT=Intent { "
        "act=android.intent.action.SEND typ=text/plain extras={android.intent.extra.TEXT=market://details?id=" +
        std::string(build_settings::app_id) +
        "} }, android.intent.extra.TITLE=Share} }\n"
        "target calls: Intent(); setAction(String android.intent.action.SEND); putExtra(String, String "
        "android.intent.extra.TEXT=market://details?id=" +
        std::string(build_settings::app_id) + "); setType(String text/plain)";
    // The log puts a newline between entries and none after the last.
    EXPECT_EQ(raw_static_call_string(activity, "log"), started + "\n" + started);
    // A share keeps nothing: all handles made during a click are released by its end.
    EXPECT_EQ(bridge->live_references(), 0);
}

TEST_F(JniRoadsTest, OpenContentHandsTheRunningActivityAndThePathUnchanged) {
    // The same name as UTF-16 and as UTF-8. The emoji takes two UTF-16 units but four UTF-8 bytes,
    // and JNI's modified UTF-8 encodes it differently again, so a careless conversion of the path
    // shows up here.
    const std::u16string name = u"my pack ملف الإضافة 😀.mcpack";
    const std::string name8 = "my pack ملف الإضافة 😀.mcpack";
    const std::string path = (dir / name8).string();
    std::ofstream(path) << "PK";
    AndroidContentOpenerWrapper::OpenContent(path);
    AndroidContentOpenerWrapper::OpenContent(path);
    std::u16string expected;
    // Widening byte by byte is right for ASCII only; a byte of a longer UTF-8 sequence would
    // become a wrong UTF-16 unit.
    for (char c : dir.string()) expected += char16_t(c);  // the temporary folder is ASCII
    expected += u"/" + name;
    // Compares the UTF-16 units that Java received, without a conversion back that might hide an
    // error.
    EXPECT_EQ(raw_static_string(opener, "lastPath"), expected);
    const std::string log = raw_static_call_string(opener, "log");
    // One newline means two entries, one for each call.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // Stops before the non-ASCII part of the name, which the lastPath check already covers.
    EXPECT_EQ(log.rfind("OpenContent(the running activity, " + dir.string() + "/my pack ", 0), 0u) << log;
    EXPECT_TRUE(engine::Trace::instance().lines().empty());
    // The class handle and the activity are kept for the process, as the wrapper's contract says.
    EXPECT_EQ(bridge->live_references(), 2);
}

TEST_F(JniRoadsTest, AMissingFileTouchesNoJava) {
    // The file is looked for before any Java lookup, so neither a log entry nor a reference may
    // appear.
    AndroidContentOpenerWrapper::OpenContent((dir / "odntoos.mcpack").string());
    EXPECT_EQ(engine::Trace::instance().lines(),
              std::vector<std::string>{"error: File does not exist at path or permission denied: " +
                                       (dir / "odntoos.mcpack").string()});
    EXPECT_EQ(raw_static_call_string(opener, "log"), "");
    EXPECT_EQ(bridge->live_references(), 0);
}

TEST_F(JniRoadsTest, ANullActivityReachesJavaAsNullAndItsExceptionComesBack) {
    const std::string path = (dir / "moufledoe.mcpack").string();
    std::ofstream(path) << "PK";
    // Makes the player's current activity null while its class can still be found, so both roads
    // below fail at the use of the activity and not at a lookup.
    JavaClass(activity).call_static("forgetActivity");
    EXPECT_EQ(thrown([&] { AndroidContentOpenerWrapper::OpenContent(path); }),
              "java.lang.NullPointerException: OpenContent needs the running activity");
    // The share's failure is the player's to hear, not the button's to raise.
    EXPECT_EQ(thrown([] { Share().OnShareClicked(); }), "");
    // The share reports the failure twice: a log line with the Java cause and a short toast for
    // the player.
    EXPECT_EQ(
        engine::Trace::instance().lines(),
        (std::vector<std::string>{"error: Cannot share market://details?id=" + std::string(build_settings::app_id) +
                                      ": java.lang.NullPointerException: startActivity called on a null object",
                                  "toast: Couldn't share"}));
    // Neither the opener nor the player recorded a call, so both attempts ended before anything
    // was opened or started.
    EXPECT_EQ(raw_static_call_string(opener, "log"), "");
    EXPECT_EQ(raw_static_call_string(activity, "log"), "");
}

TEST_F(JniRoadsTest, FailuresOnTheJavaSideComeBackAsJavaExceptionsAndLeaveNothingPending) {
    JavaClass intent("android.content.Intent");
    JavaClass thrower("org.modshelf.test.Thrower");
    // An expected message is the exception's class name, followed by a colon and its own text if
    // it has one. A cause is added in brackets, as in the row for the failing initialisation.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {"missing class", [] { JavaClass("org.modshelf.app.Missing"); },
         "java.lang.ClassNotFoundException: org.modshelf.app.Missing"},
        {"class whose initialisation throws", [] { JavaClass("org.modshelf.test.BrokenInit"); },
         "java.lang.ExceptionInInitializerError (caused by java.lang.IllegalStateException: static initialisation "
         "failed)"},
        {"missing field", [&] { intent.get_static_string("ACTION_FLY"); },
         "java.lang.NoSuchFieldError: android.content.Intent has no public field ACTION_FLY"},
        {"object field read as a string", [] { JavaClass(activity).get_static_string("currentActivity"); },
         "java.lang.NoSuchFieldError: " + activity +
             ".currentActivity is a android.app.Activity, not a java.lang.String"},
        {"instance field read as static",
         [&] { JavaClass("org.modshelf.test.Overloads").get_static_object("nothing"); },
         "java.lang.NoSuchFieldError: org.modshelf.test.Overloads has no public field nothing"},
        {"method that throws", [&] { thrower.call_static("fail", {"the pack is broken: ملف 😀"}); },
         "java.lang.IllegalStateException: the pack is broken: ملف 😀"},
        {"method that throws without a message", [&] { thrower.call_static_object("failBare"); },
         "java.lang.UnsupportedOperationException"},
        {"constructor that throws", [&] { thrower.new_object(); },
         "java.lang.IllegalArgumentException: no Thrower can be made"},
        {"no activity handles the intent",
         [&] {
             // Uses an activity made on the spot instead of the running one. It refuses the VIEW
             // intent, and the message quotes that intent's action.
             JavaObject plain = JavaClass("android.app.Activity").new_object();
             plain.call("startActivity", {intent.new_object({"android.intent.action.VIEW"})});
         },
         "android.content.ActivityNotFoundException: No Activity found to handle Intent { "
         "act=android.intent.action.VIEW }"},
        {"missing method", [&] { intent.call_static("createChoosers", {"x"}); },
         "java.lang.NoSuchMethodError: android.content.Intent has no public static method createChoosers"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thrown(c.call), c.message) << c.what;
        // JNI allows hardly any calls while an exception is pending, so the backend has to clear
        // it before it throws the C++ one.
        EXPECT_FALSE(env()->ExceptionCheck()) << c.what;
        // The bridge still works after the failure.
        EXPECT_EQ(intent.get_static_string("EXTRA_TEXT"), "android.intent.extra.TEXT") << c.what;
    }
}

TEST_F(JniRoadsTest, ClassesAreFoundThroughTheAppsLoaderWithDotsOrSlashes) {
    // The system loader (what FindClass uses on a native thread) does not know the app's classes.
    JNIEnv* e = env();
    // FindClass takes the name with slashes, so the null result comes from the loader and not from
    // the spelling.
    jclass by_find_class = e->FindClass("org/modshelf/test/Texts");
    EXPECT_EQ(by_find_class, nullptr);
    // The failed lookup leaves a Java exception pending, which would spoil the bridge calls that
    // follow.
    e->ExceptionClear();
    for (const char* name : {"org.modshelf.test.Texts", "org/modshelf/test/Texts"}) {
        JavaClass texts(name);
        // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, so the text is a,
        // U+FFFD, b, U+FFFD. The literal is split because a b straight after the BD escape would
        // be read as one more hex digit.
        EXPECT_EQ(texts.get_static_string("LONE"),
                  "a\xEF\xBF\xBD"
                  "b\xEF\xBF\xBD")
            << name;
    }
    // The app's opener class is found by the same road as the test's own class.
    EXPECT_EQ(JavaClass(opener).is_empty(), false);
}

}  // namespace
