/*
 * Checks what AndroidContentOpenerWrapper::OpenContent asks of Java, in which order, and what it
 * keeps from one call to the next. The desktop bridge's call log shows the lookups and the final
 * call, while the trace shows the outcome as an "open:" or "error:" line. The wrapper's kept
 * handles are class-wide state, so start() restores the statics before each test and the first
 * call has to look everything up again.
 */
#include <fstream>

#include "app/install/AndroidContentOpenerWrapper.h"
#include "platform/BuildSettings.h"
#include "tests/install/InstallEnvironment.h"

using namespace app;

namespace {

const std::string opener = build_settings::content_opener_class;
const std::string activity = build_settings::player_activity_class;

class OpenerWrapperTest : public InstallEnvironment {
protected:
    void SetUp() override { start(); }
    // The file has to exist, since a missing path ends in an error before Java is reached. The
    // temporary stream closes at the end of its statement, so the file is complete when the path
    // is returned.
    std::string pack(const std::string& name) {
        auto path = data() / name;
        std::ofstream(path) << "PK";
        return path.string();
    }
    // The log line expected for one open: @ marks an object passed by reference, and strings stand
    // in quotes.
    std::string open_call(const std::string& path) const {
        return "call-static " + opener + ".OpenContent(@" + activity + ", \"" + path + "\")";
    }
};

// No path and an empty path give the same line, and a folder counts as a missing file.
TEST_F(OpenerWrapperTest, AMissingFileIsOneErrorLineAndNoJavaCall) {
    std::string missing = (data() / "odntoos.mcpack").string();
    struct Case {
        std::optional<std::string> path;
        std::string line;
    } cases[] = {
        {std::string(), "error: File does not exist at path or permission denied: "},
        {std::nullopt, "error: File does not exist at path or permission denied: "},
        {missing, "error: File does not exist at path or permission denied: " + missing},
        {data().string(), "error: File does not exist at path or permission denied: " + data().string()},
    };
    for (const auto& c : cases) {
        engine::Trace::instance().clear();
        AndroidContentOpenerWrapper::OpenContent(c.path);
        EXPECT_EQ(trace(), std::vector<std::string>{c.line});
    }
    // The call log is not cleared inside the loop, so this covers all four cases.
    EXPECT_TRUE(bridge->calls().empty());
}

TEST_F(OpenerWrapperTest, TheFirstCallFindsTheClassThenTheActivityLaterCallsReuseBoth) {
    std::string first = pack("moufledoe.mcpack");
    std::string second = pack("a b; c.mcpack");
    AndroidContentOpenerWrapper::OpenContent(first);
    AndroidContentOpenerWrapper::OpenContent(second);
    AndroidContentOpenerWrapper::OpenContent(first);
    // Four lookup lines serve three opens. The player class is released once its activity has been
    // read; the opener class is kept and has no release line.
    std::vector<std::string> expected{
        "class " + opener,     "class " + activity, "static-object " + activity + ".currentActivity",
        "release " + activity, open_call(first),    open_call(second),
        open_call(first),
    };
    EXPECT_EQ(bridge->calls(), expected);
    EXPECT_EQ(trace(),
              (std::vector<std::string>{"open: {persistent}/moufledoe.mcpack", "open: {persistent}/a b; c.mcpack",
                                        "open: {persistent}/moufledoe.mcpack"}));
}

TEST_F(OpenerWrapperTest, AFailedLookupIsThrownAndTriedAgainOnTheNextCall) {
    std::string path = pack("vrewsac.mcpack");
    // The two lookups fail one after the other: first the opener class, then the activity field.
    // Each failure must leave the wrapper able to go on from what it already has.
    bridge->set_hidden(opener, true);
    EXPECT_THROW(AndroidContentOpenerWrapper::OpenContent(path), platform::JavaException);
    bridge->set_hidden(opener, false);
    bridge->set_hidden(activity + ".currentActivity", true);
    EXPECT_THROW(AndroidContentOpenerWrapper::OpenContent(path), platform::JavaException);
    bridge->set_hidden(activity + ".currentActivity", false);
    AndroidContentOpenerWrapper::OpenContent(path);
    std::vector<std::string> expected{
        "class " + opener,  // not found
        "class " + opener,
        "class " + activity,
        "static-object " + activity + ".currentActivity",  // not found: the handle is still released
        "release " + activity,
        "class " + activity,  // the class handle was kept, the activity is read again
        "static-object " + activity + ".currentActivity",
        "release " + activity,
        open_call(path),
    };
    EXPECT_EQ(bridge->calls(), expected);
    // Three calls, but only the last one got as far as opening the file.
    EXPECT_EQ(trace(), std::vector<std::string>{"open: {persistent}/vrewsac.mcpack"});
}

TEST_F(OpenerWrapperTest, AFreshProcessLooksBothUpAgain) {
    std::string path = pack("furn.mcpack");
    AndroidContentOpenerWrapper::OpenContent(path);
    platform::ScriptRegistry::instance().restore_statics();
    // Cleared after the statics are restored, so that only the second call's lines are compared.
    bridge->clear_calls();
    AndroidContentOpenerWrapper::OpenContent(path);
    EXPECT_EQ(bridge->calls(), (std::vector<std::string>{"class " + opener, "class " + activity,
                                                         "static-object " + activity + ".currentActivity",
                                                         "release " + activity, open_call(path)}));
}

}  // namespace
