/*
 * Drives OpenFileExample through real frames and real HTTP requests to a loopback server, then
 * checks the quad's colour, the saved file and the trace. Apart from the check of the default URL,
 * a test points the script's downloadURL at a server route, queues a pointer press, runs one frame
 * to deliver it and pumps frames until the trace shows the outcome. The route and the URL must be
 * in place before the press. The trace is shared by the whole process, so a test that presses
 * repeatedly clears it between presses.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/install/OpenFileExample.h"
#include "platform/BuildSettings.h"
#include "tests/files/LoopbackServer.h"
#include "tests/install/InstallEnvironment.h"

using namespace app;

namespace {

// Two objects carry the script. NoRenderer starts inactive so that a press reaches Sample alone,
// and its quad is Bare, an object without a renderer.
const char* sample_scene = R"({"root": {"name": "Sample22", "children": [
    {"name": "Quad", "renderer": {"colour": "#FFFFFF"}},
    {"name": "Bare"},
    {"name": "Sample", "scripts": [{"class": "OpenFileExample", "fields": {"quad": "/Sample22/Quad"}}]},
    {"name": "NoRenderer", "active": false, "scripts": [{"class": "OpenFileExample", "fields": {"quad": "/Sample22/Bare"}}]}
]}})";

class OpenFileExampleTest : public InstallEnvironment {
protected:
    void SetUp() override {
        // Proxy settings inherited from the environment could divert the loopback requests, so
        // they go before the engine starts.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(v);
        start({{"sample.json", sample_scene}}, {"sample.json"});
        server.route("/frog.gif", {"HTTP/1.1 200 OK", "Content-Type: image/gif\r\n", "GIF89a-frog", false});
    }
    OpenFileExample& sample(const char* object = "Sample") {
        return *runtime->scene_root()->find_child(object)->script<OpenFileExample>();
    }
    // Sets the field through the script registry, whose set() answers with an error text, empty on
    // success. ASSERT_EQ leaves only this helper: a refused value fails the test, but the caller
    // goes on.
    void point_at(OpenFileExample& s, const std::string& url) {
        const auto* field = platform::ScriptRegistry::instance().find("OpenFileExample")->field("downloadURL");
        ASSERT_EQ(field->set(&s, std::string(url)), "");
    }
    platform::Colour quad_colour() const {
        return runtime->scene_root()->find_child("Quad")->renderer()->material_colour();
    }
    // rfind with position 0 can match only at the start of a line, so "open: " finds "open:
    // {persistent}/frogGIF.gif" but not a line that merely contains it.
    bool traced(const std::string& prefix) const {
        for (const auto& l : trace())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string read(const std::filesystem::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test_support::LoopbackServer server;
    const platform::Colour green{0, 1, 0, 1};
};

TEST_F(OpenFileExampleTest, TheDownloadURLIsTheBuildSettingByDefault) {
    const auto* field = platform::ScriptRegistry::instance().find("OpenFileExample")->field("downloadURL");
    // The scene gives the script no downloadURL, so the field still holds its default.
    EXPECT_EQ(field->text(&sample()), build_settings::sample_download_url);
}

TEST_F(OpenFileExampleTest, APressTurnsTheQuadGreenAtOnceThenDownloadsAndOpens) {
    point_at(sample(), server.url("/frog.gif"));
    runtime->run_frame(1.0 / 60);
    EXPECT_EQ(quad_colour(), (platform::Colour{1, 1, 1, 1}));  // no press, nothing happens
    runtime->queue_pointer_down();
    runtime->run_frame(1.0 / 60);
    EXPECT_EQ(quad_colour(), green);
    EXPECT_TRUE(trace().empty());  // the download is still under way
    run_until([&] { return traced("open: "); });
    // 11 is the length in bytes of GIF89a-frog. The write must come before the open, and nothing
    // else may be traced.
    EXPECT_EQ(trace(),
              (std::vector<std::string>{"write: {persistent}/frogGIF.gif 11", "open: {persistent}/frogGIF.gif"}));
    EXPECT_EQ(read(data() / "frogGIF.gif"), "GIF89a-frog");
}

TEST_F(OpenFileExampleTest, AFailedDownloadLogsItsErrorKeepsTheOldFileAndTheQuadStaysGreen) {
    using test_support::Response;
    struct Case {
        std::string path;
        Response reply;
        std::string error;  // the log line's text; {URL} stands for the download URL
    } cases[] = {
        {"/gone.gif", {"HTTP/1.1 404 Not Found", "", "no such page\n"}, "HTTP/1.1 404 Not Found"},
        {"/moved.gif", {"HTTP/1.1 302 Found", "", "<a>moved</a>"}, "HTTP/1.1 302 Found (no redirect to follow)"},
        {"/choices.gif",
         {"HTTP/1.1 300 Multiple Choices", "", "pick"},
         "HTTP/1.1 300 Multiple Choices (no redirect to follow)"},
        {"/cached.gif", Response::exact("HTTP/1.1 304 Not Modified\r\nConnection: close\r\n\r\n"),
         "HTTP/1.1 304 Not Modified (no redirect to follow)"},
        {"/huge.gif", Response::exact("HTTP/1.1 200 OK\r\nContent-Length: 100000000000000\r\n\r\nGIF"),
         "Cannot download \"{URL}\": the reply is 100000000000000 bytes, over the limit of 1048576 bytes"},
        {"/drip.gif", Response::exact("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'g'), 5),
         "Cannot download \"{URL}\": fewer than 1024 bytes a second over 0.5 s"},
    };
    // An earlier download's file, which each failing case below must leave untouched.
    std::ofstream(data() / "frogGIF.gif") << "the old frog";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.route(c.path, c.reply);
        point_at(sample(), server.url(c.path));
        // Without this the previous case's line would end run_until at once.
        engine::Trace::instance().clear();
        runtime->queue_pointer_down();
        runtime->run_frame(1.0 / 60);
        run_until([&] { return !trace().empty(); });
        // Ten more frames give a late second line or an unwanted open time to show up before the
        // trace is compared.
        for (int i = 0; i < 10; ++i) runtime->run_frame(1.0 / 60);
        std::string error = c.error;
        if (auto at = error.find("{URL}"); at != std::string::npos) error.replace(at, 5, server.url(c.path));
        EXPECT_EQ(trace(), std::vector<std::string>{"log: " + error});
        EXPECT_EQ(read(data() / "frogGIF.gif"), "the old frog");
        // Nothing here turns the quad back to white between cases, so only the first case shows
        // the change; later ones show that green stays.
        EXPECT_EQ(quad_colour(), green);
        EXPECT_TRUE(bridge->calls().empty());
    }
}

TEST_F(OpenFileExampleTest, AQuadWithoutARendererIsReportedAndTheDownloadStillRuns) {
    // Swaps which object is active, so that the press reaches only the script whose quad lacks a
    // renderer and the trace holds one error line.
    runtime->scene_root()->find_child("Sample")->set_active(false);
    runtime->scene_root()->find_child("NoRenderer")->set_active(true);
    point_at(sample("NoRenderer"), server.url("/frog.gif"));
    runtime->queue_pointer_down();
    runtime->run_frame(1.0 / 60);
    EXPECT_EQ(trace(), std::vector<std::string>{
                           "error: OpenFileExample: the quad of /Sample22/NoRenderer has no renderer to colour"});
    run_until([&] { return traced("open: "); });
    EXPECT_EQ(read(data() / "frogGIF.gif"), "GIF89a-frog");
}

}  // namespace
