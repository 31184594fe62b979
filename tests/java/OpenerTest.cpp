/*
 * Tests what the desktop bridge does with a request to open a file. Each test builds a bridge with
 * its own opener command and sends the request through the platform's Java classes. In the first
 * test the opener is a small shell script that writes down the arguments it was given. The tests
 * compare exit statuses, that record, the failure's message and the trace. A request goes through
 * the bridge installed last, so open() installs the test's own one first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Trace.h"
#include "platform/BuildSettings.h"
#include "services/java/DesktopBridge.h"

namespace fs = std::filesystem;
using engine::Trace;
using platform::JavaClass;
using platform::JavaException;
using services::java::DesktopBridge;
using services::java::DesktopSettings;

namespace {

class OpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("modshelf-opener-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // The recorder writes its argument count, then each argument, one a line.
        recorder = dir / "record opener";
        // The count comes first so that a split argument shows: "my pack" passed whole gives 1 and
        // one line, but split at the space it gives 2 and two lines.
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "argv").string() << "\"\n";
        fs::permissions(recorder, fs::perms::owner_all);
        // Paths in the data folder are traced as {persistent}/..., so the expected lines do not
        // depend on the temporary folder or the process id.
        Trace::instance().set_alias((dir / "data").string(), "{persistent}");
        Trace::instance().clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    void open(DesktopBridge& bridge, const std::string& path) {
        platform::install_java_bridge(&bridge);
        JavaClass opener(build_settings::content_opener_class);
        auto activity = JavaClass(build_settings::player_activity_class).get_static_object("currentActivity");
        opener.call_static("OpenContent", {activity, path});
    }

    // Gives an empty string if the opener has not written its file. The opener is a process of its
    // own, so call wait_openers first.
    std::string recorded() const {
        std::ifstream in(dir / "argv");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir, recorder;
};

TEST_F(OpenerTest, ThePathReachesTheOpenerAsOneArgumentWithoutAShell) {
    DesktopSettings s;
    s.opener_command = recorder.string();
    DesktopBridge bridge(Trace::instance(), s);
    // Read by a shell, the semicolon, the $( ) and the backquotes would each run a touch; the
    // spaces would split the path.
    std::string path = (dir / "data" / "my pack; touch INJECTED $(touch INJECTED2) `touch INJECTED3`.mcpack").string();
    open(bridge, path);
    std::vector<int> statuses = bridge.wait_openers(10.0);
    EXPECT_EQ(statuses, std::vector<int>{0});
    EXPECT_EQ(recorded(), "1\n" + path + "\n");
    // The touch commands name no folder, so their files would land in the working directory, which
    // is where these relative names look.
    for (const char* name : {"INJECTED", "INJECTED2", "INJECTED3"}) EXPECT_FALSE(fs::exists(name)) << name;
    EXPECT_EQ(Trace::instance().lines(),
              std::vector<std::string>{"open: {persistent}/my pack; touch INJECTED $(touch INJECTED2) `touch "
                                       "INJECTED3`.mcpack"});
}

TEST_F(OpenerTest, AMissingOpenerProgramIsAJavaFailureAndNothingIsTraced) {
    DesktopSettings s;
    s.opener_command = (dir / "no-such-opener").string();
    DesktopBridge bridge(Trace::instance(), s);
    try {
        open(bridge, (dir / "data" / "x.mcpack").string());
        // Reached only if open() returns; without it a missing exception would let the test pass
        // this block unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "java.io.IOException: cannot run \"" + s.opener_command + "\": No such file or directory");
    }
    EXPECT_TRUE(Trace::instance().lines().empty());
}

TEST_F(OpenerTest, TheOpenerIsLookedUpInPath) {
    DesktopSettings s;
    // The name has no slash, so it has to be found through PATH. The program ignores its arguments
    // and exits with 0, and that status shows that it ran.
    s.opener_command = "true";
    DesktopBridge bridge(Trace::instance(), s);
    open(bridge, "/outside/any/folder.mcpack");
    EXPECT_EQ(bridge.wait_openers(10.0), std::vector<int>{0});
    // This path is outside the aliased data folder, so it is traced in full.
    EXPECT_EQ(Trace::instance().lines(), std::vector<std::string>{"open: /outside/any/folder.mcpack"});
}

TEST_F(OpenerTest, WithoutAnOpenerCommandNothingIsStartedButTheRequestIsTraced) {
    DesktopSettings s;
    s.opener_command = "";
    DesktopBridge bridge(Trace::instance(), s);
    open(bridge, (dir / "data" / "odntoos.mcpack").string());
    EXPECT_TRUE(bridge.wait_openers(0.0).empty());
    EXPECT_EQ(Trace::instance().lines(), std::vector<std::string>{"open: {persistent}/odntoos.mcpack"});
}

}  // namespace
