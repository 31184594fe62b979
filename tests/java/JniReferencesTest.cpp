// Reference lifetimes and the owner thread.

#include <thread>

#include "tests/java/JvmFixture.h"

using platform::JavaClass;
using platform::JavaException;
using platform::JavaObject;

namespace {

class JniReferencesTest : public JvmTest {};

TEST_F(JniReferencesTest, ManyCallsLeaveNoReferenceBehind) {
    // Each round makes a Java string and a Java object and passes the object back in; if the
    // bridge kept a local or global reference to either, they would still be reachable.
    JavaClass probe("org.modshelf.test.Probe");
    // Taken after the probe class is looked up, so its own reference is part of the baseline.
    const int before = bridge->live_references();
    const int rounds = 100000;
    for (int i = 0; i < rounds; ++i) {
        // The handle dies at the end of each round, so the count of live references must not grow
        // with the rounds.
        JavaObject made = probe.call_static_object("make", {"round " + std::to_string(i)});
        probe.call_static("touch", {made});
    }
    EXPECT_EQ(bridge->live_references(), before);
    // Three per round, 300000 in all. This shows that the objects were really watched; without it,
    // a count of 0 alive would prove nothing.
    EXPECT_EQ(raw_static_call_int("org.modshelf.test.Probe", "watched"), 3 * rounds);
    EXPECT_EQ(raw_static_call_int("org.modshelf.test.Probe", "alive"), 0);
}

TEST_F(JniReferencesTest, EveryHandleIsReleasedOnceByItsLastCopy) {
    const int before = bridge->live_references();
    {
        JavaClass intent("android.content.Intent");
        JavaObject a = intent.new_object();
        JavaObject b = a;
        // One reference for the class and one for the object that a and b share.
        EXPECT_EQ(bridge->live_references(), before + 2);
        a.release();
        EXPECT_TRUE(b.is_null());
        EXPECT_EQ(bridge->live_references(), before + 1);
        // The plain intent is a temporary, released at the end of the statement, so only the class
        // and the chooser count afterwards.
        JavaObject chooser = intent.call_static_object("createChooser", {intent.new_object(), "Share"});
        EXPECT_EQ(bridge->live_references(), before + 2);
    }
    EXPECT_EQ(bridge->live_references(), before);
    // A handle number that the bridge does not hold is refused with an exception, not passed on to
    // JNI.
    EXPECT_THROW(bridge->get_static_string(123456789, "EXTRA_TEXT"), JavaException);
}

TEST_F(JniReferencesTest, ACallFromAnotherThreadIsRefusedAndItsReleaseWaitsForTheOwner) {
    JavaClass intent("android.content.Intent");
    // Held through a unique_ptr so that the other thread can destroy the last copy at a chosen
    // moment.
    auto chooser =
        std::make_unique<JavaObject>(intent.call_static_object("createChooser", {intent.new_object(), "Share"}));
    const int held = bridge->live_references();
    std::string refused;
    std::thread other([&] {
        try {
            intent.get_static_string("EXTRA_TEXT");
        } catch (const JavaException& e) {
            refused = e.what();
        }
        chooser.reset();  // the last copy goes away on this thread
    });
    // Joining first makes it sound to read refused here and orders the release before the count
    // below.
    other.join();
    EXPECT_EQ(refused,
              "the Java bridge was called from a thread that does not own it; calls into Java are made only from the "
              "thread that created the bridge (the main thread)");
    // The release has been put off, so the chooser still counts.
    EXPECT_EQ(bridge->live_references(), held);
    // The next call from the owner thread also carries out the waiting release, which is why the
    // count then drops by one.
    EXPECT_EQ(intent.get_static_string("EXTRA_TEXT"), "android.intent.extra.TEXT");
    EXPECT_EQ(bridge->live_references(), held - 1);
}

}  // namespace
