// Overloads are chosen as Java chooses them for the runtime arguments.

#include <functional>

#include "tests/java/JvmFixture.h"

using platform::JavaArg;
using platform::JavaClass;
using platform::JavaException;
using platform::JavaObject;

namespace {

class JniResolutionTest : public JvmTest {};

// Each case ends in one string: the overload that the Java class recorded in its static field
// "chosen", or the message of the exception. Both kinds therefore fit one table and one
// comparison.
TEST_F(JniResolutionTest, TheMostSpecificApplicableOverloadRunsOrTheErrorSaysWhy) {
    JavaClass overloads("org.modshelf.test.Overloads");
    JavaObject intent = JavaClass("android.content.Intent").new_object();
    // An Overloads instance is neither a String, a CharSequence nor an Intent, so of the pick
    // overloads only pick(Object) accepts it.
    JavaObject some = overloads.new_object();
    // Null fits all four pick overloads. CharSequence and Object drop out as less specific than
    // String, but String and Intent are unrelated, so the choice stays ambiguous.
    JavaObject null;
    const std::string cls = "org.modshelf.test.Overloads";
    struct Case {
        std::string what;
        std::function<void()> call;
        // The exact text expected. Error messages list their candidates in a fixed order, so a
        // change of that order fails the test too.
        std::string chosen_or_error;
    } cases[] = {
        {"String beats CharSequence and Object", [&] { overloads.call_static("pick", {"text"}); }, "pick(String)"},
        {"an object of its own class", [&] { overloads.call_static("pick", {intent}); }, "pick(Intent)"},
        {"any other object", [&] { overloads.call_static("pick", {some}); }, "pick(Object)"},
        {"null fits String and Intent alike", [&] { overloads.call_static("pick", {null}); },
         "java.lang.NoSuchMethodError: " + cls +
             ".pick(null) is ambiguous: pick(android.content.Intent), "
             "pick(java.lang.String) apply alike"},
        {"one specific parameter",
         [&] {
             // Only one overload applies: an Intent cannot be the String that pair(Object, String)
             // wants in second place.
             overloads.call_static("pair", {"a", intent});
         },
         "pair(String, Object)"},
        {"crossed specific parameters",
         [&] {
             // Both overloads apply, and each is more specific in one position and less specific
             // in the other, so neither wins.
             overloads.call_static("pair", {"a", "b"});
         },
         "java.lang.NoSuchMethodError: " + cls +
             ".pair(java.lang.String, java.lang.String) is ambiguous: "
             "pair(java.lang.Object, java.lang.String), pair(java.lang.String, java.lang.Object) apply alike"},
        {"fixed arity before variable arity", [&] { overloads.call_static("join", {"a"}); }, "join(String)"},
        {"variable arity, none", [&] { overloads.call_static("join"); }, "join(String...) "},
        {"variable arity, several",
         [&] {
             // No overload with a fixed number of parameters takes three strings, so they are
             // gathered into an array. The record appends the elements joined by "+"; with no
             // arguments it ends after the space, as in the case above.
             overloads.call_static("join", {"a", "b", "c"});
         },
         "join(String...) a+b+c"},
        {"variable arity of a primitive, none", [&] { overloads.call_static("count"); }, "count(int...) 0"},
        {"nothing applies", [&] { overloads.call_static("join", {intent}); },
         "java.lang.NoSuchMethodError: no overload of " + cls +
             ".join applies to (android.content.Intent); there "
             "are join(java.lang.String), join(java.lang.String...)"},
        {"a string is no int", [&] { overloads.call_static("count", {"1"}); },
         "java.lang.NoSuchMethodError: no overload of " + cls +
             ".count applies to (java.lang.String); there are "
             "count(int...)"},
        {"constructor, String", [&] { overloads.new_object({"x"}); }, "Overloads(String)"},
        {"constructor, Object", [&] { overloads.new_object({intent}); }, "Overloads(Object)"},
        {"constructor, none", [&] { overloads.new_object(); }, "Overloads()"},
        {"instance call", [&] { some.call("own", {"x"}); }, "own(String)"},
        {"instance call returning an object", [&] { EXPECT_FALSE(some.call_object("self").is_null()); }, "self()"},
        {"static call returning an object",
         [&] { EXPECT_FALSE(overloads.call_static_object("echo", {"x"}).is_null()); }, "echo(String)"},
        {"static call with a primitive result not wanted", [&] { overloads.call_static("number"); }, "number()"},
        {"an instance method called on the class", [&] { overloads.call_static("own", {"x"}); },
         "java.lang.NoSuchMethodError: " + cls +
             " has no public static method own; it has instance "
             "own(java.lang.Object), instance own(java.lang.String)"},
        {"a static method called on an object", [&] { some.call("pick", {"x"}); },
         "java.lang.NoSuchMethodError: " + cls +
             " has no public instance method pick; it has static "
             "pick(android.content.Intent), static pick(java.lang.CharSequence), static pick(java.lang.Object), static "
             "pick(java.lang.String)"},
        {"an object wanted from a void method", [&] { overloads.call_static_object("pick", {"x"}); },
         "java.lang.NoSuchMethodError: " + cls + ".pick(java.lang.String) returns nothing, not an object"},
        {"an object wanted from an int method", [&] { overloads.call_static_object("number"); },
         "java.lang.NoSuchMethodError: " + cls + ".number() returns a primitive value, not an object"},
    };
    for (const auto& c : cases) {
        // Run before every case so that a choice recorded earlier, by the constructors above or by
        // the previous case, is not taken for this one's.
        overloads.call_static("reset");
        std::string got;
        try {
            c.call();
            // Read inside the try, right after the call, so it is skipped when the call threw and
            // got holds the message instead.
            got = overloads.get_static_string("chosen");
        } catch (const JavaException& e) {
            got = e.what();
        }
        // EXPECT and not ASSERT, so one wrong choice does not hide the cases after it.
        EXPECT_EQ(got, c.chosen_or_error) << c.what;
    }
}

TEST_F(JniResolutionTest, TheChoiceIsCachedPerArgumentClasses) {
    // The same name with other argument classes is resolved anew, not served from the cache.
    JavaClass overloads("org.modshelf.test.Overloads");
    JavaObject intent = JavaClass("android.content.Intent").new_object();
    JavaObject some = overloads.new_object();
    // The argument lists are built once and used in both passes, so the second pass repeats
    // exactly the same argument classes.
    const std::vector<std::pair<std::vector<JavaArg>, std::string>> rounds = {
        {{"text"}, "pick(String)"}, {{intent}, "pick(Intent)"}, {{some}, "pick(Object)"}};
    // The first pass resolves each class of argument and the second can be answered from the
    // cache. The classes alternate within a pass, so a cache keyed on the method name alone would
    // already give pick(String) for the Intent.
    for (int twice = 0; twice < 2; ++twice)
        for (const auto& [args, chosen] : rounds) {
            overloads.call_static("pick", args);
            EXPECT_EQ(overloads.get_static_string("chosen"), chosen);
        }
}

}  // namespace
