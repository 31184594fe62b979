#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "services/common/MainQueue.h"
#include "services/files/Fetch.h"
#include "services/files/RequestPool.h"
#include "tests/files/LoopbackServer.h"

namespace fs = std::filesystem;
using platform::FileRequestState;
using services::MainQueue;
using services::files::RequestPool;

namespace {

class FileRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Transfers to 127.0.0.1 must not be routed through a proxy of the environment.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        dir = fs::temp_directory_path() / ("modshelf-requests-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        MainQueue::instance().drain();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write_file(const std::string& name, const std::string& content) {
        auto path = dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Starts a request and drains the main queue until it is done (at most 10 s).
    std::shared_ptr<FileRequestState> run(const std::string& location) {
        auto state = std::make_shared<FileRequestState>();
        state->location = location;
        pool.start(state);
        for (int i = 0; i < 100 && !state->done; ++i) {
            MainQueue::instance().wait(0.1);
            MainQueue::instance().drain();
        }
        return state;
    }

    static std::string text(const FileRequestState& s) { return std::string(s.bytes.begin(), s.bytes.end()); }

    fs::path dir;
    RequestPool pool{2};
};

TEST_F(FileRequestTest, ReadsAnAbsolutePathAndAFileUrl) {
    std::string content("pack\0bytes\xff", 11);
    std::string path = write_file("a b;c.mcpack", content);
    struct Case {
        std::string location;
    } cases[] = {{path},
                 {"file://" + (dir / "a%20b%3Bc.mcpack").string()},
                 {"file://localhost" + (dir / "a%20b;c.mcpack").string()}};
    for (const auto& c : cases) {
        auto s = run(c.location);
        ASSERT_TRUE(s->done) << c.location;
        EXPECT_FALSE(s->network_error) << c.location << ": " << s->error;
        EXPECT_FALSE(s->http_error);
        EXPECT_EQ(s->error, "");
        EXPECT_EQ(text(*s), content) << c.location;
    }
}

TEST_F(FileRequestTest, ALocalFileIsHeldOnceWithoutSpareCapacity) {
    // A pack is held in memory once: reading must not grow the buffer past the file's size
    // (a regrowth at the end would double the peak memory of a large delivery). Sizes on both
    // sides of the one where buffers get a mapping of their own.
    for (std::size_t size : {std::size_t(1), std::size_t(4096), std::size_t(5) << 20, std::size_t(20) << 20}) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) content[i] = char(i * 7919 >> 8);
        std::string path = write_file("sized.mcpack", content);
        auto r = services::files::fetch(path, [] { return false; });
        ASSERT_FALSE(r.network_error) << r.error;
        EXPECT_EQ(r.bytes.size(), size);
        EXPECT_EQ(r.bytes.capacity(), size);
        EXPECT_TRUE(std::string(r.bytes.begin(), r.bytes.end()) == content) << size;
    }
}

TEST(Bytes, GrowingAcrossTheMappedSizeKeepsEveryByte) {
    // A body received piece by piece moves from the heap to a mapping of its own and between
    // mappings as it grows.
    platform::Bytes bytes;
    std::uint8_t piece[65536];
    const std::size_t steps = 200;  // 12.5 MiB in all
    for (std::size_t step = 0; step < steps; ++step) {
        for (std::size_t i = 0; i < sizeof piece; ++i) piece[i] = std::uint8_t(step + i / 251);
        bytes.insert(bytes.end(), piece, piece + sizeof piece);
    }
    ASSERT_EQ(bytes.size(), steps * sizeof piece);
    for (std::size_t step = 0; step < steps; ++step)
        for (std::size_t i = 0; i < sizeof piece; i += 4099)
            ASSERT_EQ(bytes[step * sizeof piece + i], std::uint8_t(step + i / 251)) << step << " " << i;
    bytes.resize(10);
    bytes.shrink_to_fit();
    EXPECT_EQ(bytes[9], std::uint8_t(0));
}

TEST_F(FileRequestTest, AnEmptyFileGivesNoBytesAndNoError) {
    auto s = run(write_file("empty.mcpack", ""));
    ASSERT_TRUE(s->done);
    EXPECT_FALSE(s->network_error);
    EXPECT_TRUE(s->bytes.empty());
}

TEST_F(FileRequestTest, LocalFailuresNameTheLocation) {
    std::string missing = (dir / "missing.mcpack").string();
    struct Case {
        std::string location;
        std::string error;
    } cases[] = {
        {missing, "Cannot read \"" + missing + "\": No such file or directory"},
        {"file://" + missing, "Cannot read \"" + missing + "\": No such file or directory"},
        {dir.string(), "Cannot read \"" + dir.string() + "\": Is a directory"},
        {"/dev/null", "Cannot read \"/dev/null\": not a regular file"},
        {"file://example.org/etc/hosts", "file URL names another host (\"example.org\"): file://example.org/etc/hosts"},
        {"file:///a%2", "file URL has a bad %-escape: file:///a%2"},
        {"file:///a%00b", "file URL contains %00: file:///a%00b"},
        {"packs/x.mcpack",
         "Unsupported location \"packs/x.mcpack\": expected an absolute path, a file:// URL or an http(s):// URL"},
        {"", "Unsupported location \"\": expected an absolute path, a file:// URL or an http(s):// URL"},
    };
    for (const auto& c : cases) {
        auto s = run(c.location);
        ASSERT_TRUE(s->done) << c.location;
        EXPECT_TRUE(s->network_error) << c.location;
        EXPECT_FALSE(s->http_error) << c.location;
        EXPECT_EQ(s->error, c.error);
        EXPECT_TRUE(s->bytes.empty());
    }
}

TEST_F(FileRequestTest, CompletionArrivesOnlyThroughTheMainQueue) {
    auto state = std::make_shared<FileRequestState>();
    state->location = write_file("x.mcpack", "x");
    pool.start(state);
    for (int i = 0; i < 100 && MainQueue::instance().empty(); ++i) MainQueue::instance().wait(0.1);
    EXPECT_FALSE(state->done);  // finished on the worker, not yet handed over
    EXPECT_EQ(MainQueue::instance().drain(), 1);
    EXPECT_TRUE(state->done);
    EXPECT_EQ(text(*state), "x");
}

TEST_F(FileRequestTest, AnAbandonedRequestIsNeverCompleted) {
    auto state = std::make_shared<FileRequestState>();
    state->location = write_file("y.mcpack", "y");
    pool.start(state);
    for (int i = 0; i < 100 && MainQueue::instance().empty(); ++i) MainQueue::instance().wait(0.1);
    state->abandoned = true;  // released after the transfer, before the frame drained it
    MainQueue::instance().drain();
    EXPECT_FALSE(state->done);
    EXPECT_TRUE(state->bytes.empty());
}

TEST_F(FileRequestTest, HttpSuccessRedirectAndErrors) {
    test_support::LoopbackServer server;
    server.route("/pack", {"HTTP/1.1 200 OK", "", "PK-bytes", false});
    server.route("/moved", {"HTTP/1.1 302 Found", "Location: /pack\r\n", "moved", false});
    server.route("/boom", {"HTTP/1.1 500 Internal Server Error", "", "oops", false});
    server.route("/to-file", {"HTTP/1.1 302 Found", "Location: file:///etc/hostname\r\n", "", false});
    struct Case {
        std::string path;
        bool network_error, http_error;
        std::string error, body;
    } cases[] = {
        {"/pack", false, false, "", "PK-bytes"},
        {"/moved", false, false, "", "PK-bytes"},
        {"/nothing-here", false, true, "HTTP/1.1 404 Not Found", "no such page\n"},
        {"/boom", false, true, "HTTP/1.1 500 Internal Server Error", "oops"},
    };
    for (const auto& c : cases) {
        auto s = run(server.url(c.path));
        ASSERT_TRUE(s->done) << c.path;
        EXPECT_EQ(s->network_error, c.network_error) << c.path;
        EXPECT_EQ(s->http_error, c.http_error) << c.path;
        EXPECT_EQ(s->error, c.error) << c.path;
        EXPECT_EQ(text(*s), c.body) << c.path;
    }
    // A server cannot steer the request to a local file.
    auto s = run(server.url("/to-file"));
    ASSERT_TRUE(s->done);
    EXPECT_TRUE(s->network_error);
    EXPECT_NE(s->error.find("file"), std::string::npos) << s->error;
    EXPECT_TRUE(s->bytes.empty());
}

TEST_F(FileRequestTest, ANetworkErrorGivesTheTransferLibrarysMessage) {
    int port = test_support::closed_port();
    auto s = run("http://127.0.0.1:" + std::to_string(port) + "/pack");
    ASSERT_TRUE(s->done);
    EXPECT_TRUE(s->network_error);
    EXPECT_FALSE(s->http_error);
    EXPECT_EQ(s->error.rfind("Failed to connect to 127.0.0.1 port " + std::to_string(port), 0), 0u) << s->error;
}

TEST_F(FileRequestTest, ReleasingARequestInFlightHangsUp) {
    test_support::LoopbackServer server;
    server.route("/stall", {"HTTP/1.1 200 OK", "", "", true});
    auto state = std::make_shared<FileRequestState>();
    state->location = server.url("/stall");
    pool.start(state);
    for (int i = 0; i < 100 && server.requests() == 0; ++i) MainQueue::instance().wait(0.1);
    ASSERT_EQ(server.requests(), 1);
    state->abandoned = true;
    for (int i = 0; i < 100 && !server.saw_hang_up(); ++i) MainQueue::instance().wait(0.1);
    EXPECT_TRUE(server.saw_hang_up());
    MainQueue::instance().wait(0.2);
    MainQueue::instance().drain();
    EXPECT_FALSE(state->done);
}

TEST_F(FileRequestTest, DestroyingThePoolCutsTransfersShort) {
    test_support::LoopbackServer server;
    server.route("/stall", {"HTTP/1.1 200 OK", "", "", true});
    auto state = std::make_shared<FileRequestState>();
    state->location = server.url("/stall");
    {
        RequestPool own(1);
        own.start(state);
        for (int i = 0; i < 100 && server.requests() == 0; ++i) MainQueue::instance().wait(0.1);
        ASSERT_EQ(server.requests(), 1);
    }  // joins its worker: the stalled transfer must not keep it
    for (int i = 0; i < 100 && !server.saw_hang_up(); ++i) MainQueue::instance().wait(0.1);
    EXPECT_TRUE(server.saw_hang_up());
    MainQueue::instance().drain();
    EXPECT_FALSE(state->done);
}

TEST_F(FileRequestTest, WaitIdleReturnsOnceEveryResultIsPosted) {
    std::vector<std::shared_ptr<FileRequestState>> states;
    for (int i = 0; i < 8; ++i) {
        auto s = std::make_shared<FileRequestState>();
        s->location = write_file("p" + std::to_string(i), std::string(std::size_t(1) << 16, char('a' + i)));
        pool.start(s);
        states.push_back(s);
    }
    ASSERT_TRUE(pool.wait_idle(10.0));
    EXPECT_EQ(MainQueue::instance().drain(), 8);
    for (const auto& s : states) EXPECT_TRUE(s->done);
    EXPECT_TRUE(pool.wait_idle(0.0));  // nothing pending: at once
}

TEST_F(FileRequestTest, WaitIdleTimesOutWhileATransferHangs) {
    test_support::LoopbackServer server;
    server.route("/stall", {"HTTP/1.1 200 OK", "", "", true});
    auto state = std::make_shared<FileRequestState>();
    state->location = server.url("/stall");
    pool.start(state);
    EXPECT_FALSE(pool.wait_idle(0.3));
    state->abandoned = true;
    EXPECT_TRUE(pool.wait_idle(10.0));
    MainQueue::instance().drain();
    EXPECT_FALSE(state->done);
}

TEST(FileUrlPath, DecodesEscapesAndAcceptsOnlyLocalHosts) {
    using services::files::file_url_path;
    EXPECT_EQ(file_url_path("file:///tmp/a%20b%3b%25"), "/tmp/a b;%");
    EXPECT_EQ(file_url_path("FILE://LOCALHOST/x"), "/x");
    EXPECT_THROW(file_url_path("file://host/x"), std::invalid_argument);
    EXPECT_THROW(file_url_path("file://"), std::invalid_argument);
    EXPECT_THROW(file_url_path("http://x/y"), std::invalid_argument);
}

}  // namespace
