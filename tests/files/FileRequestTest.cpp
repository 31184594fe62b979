/*
 * Checks how a location, be it a path, a file URL or an http URL, turns into bytes or an error.
 * Some tests call fetch() directly; the others give a FileRequestState to a RequestPool, whose
 * worker does the transfer and posts the result to the main queue, and only drain() on the test's
 * thread fills in the state and sets `done`. That queue is shared by the whole process, so
 * leftovers of one test could reach the next. Network tests talk to a loopback server, and
 * promises or polling loops fix the order of events between threads.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include "engine/MainQueue.h"
#include "engine/Trace.h"
#include "services/files/Fetch.h"
#include "services/files/RequestPool.h"
#include "tests/files/LoopbackServer.h"
#include "tests/files/TestFetch.h"

namespace fs = std::filesystem;
using engine::MainQueue;
using engine::Trace;
using platform::FileRequestState;
using services::files::FetchResult;
using services::files::RequestPool;

namespace {

// `pool` is destroyed with the fixture, which is after TearDown() has removed `dir`. A test that
// starts a request therefore waits for it, or abandons it, before it returns.
class FileRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Transfers to 127.0.0.1 must not be routed through a proxy of the environment.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("modshelf-requests-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Results left by an earlier test would otherwise be counted by the tests that compare the
        // return value of drain() with an exact number.
        MainQueue::instance().drain();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write_file(const std::string& name, const std::string& content) {
        auto path = dir / name;
        // The unnamed stream is closed at the end of this statement, so the content is flushed
        // before a request can open the path. An existing file of that name is truncated.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Starts a request and drains the main queue until it is done (at most 10 s).
    std::shared_ptr<FileRequestState> run(const std::string& location) {
        auto state = std::make_shared<FileRequestState>();
        state->location = location;
        pool.start(state);
        // Both calls are needed: wait() lets the worker get on, and drain() runs the posted
        // completion that sets `done`. After 100 rounds of 0.1 s the state is returned unfinished,
        // so callers assert `done` before they look at the result.
        for (int i = 0; i < 100 && !state->done; ++i) {
            MainQueue::instance().wait(0.1);
            MainQueue::instance().drain();
        }
        return state;
    }

    static std::string text(const FileRequestState& s) { return std::string(s.bytes.begin(), s.bytes.end()); }

    fs::path dir;
    // Two workers, so one request can proceed while another is held up.
    RequestPool pool{Trace::instance(), MainQueue::instance().poster(), 2, test_support::fetcher()};
};

TEST_F(FileRequestTest, ReadsAnAbsolutePathAndAFileUrl) {
    // 4 + 1 + 5 + 1 = 11 bytes. Without the length the string would end at the NUL, and the test
    // would no longer show that binary content survives.
    std::string content("pack\0bytes\xff", 11);
    std::string path = write_file("a b;c.mcpack", content);
    struct Case {
        std::string location;
    } cases[] = {{path},
                 {"file://" + (dir / "a%20b%3Bc.mcpack").string()},
                 {"file://localhost" + (dir / "a%20b;c.mcpack").string()}};
    // All three locations name the one file "a b;c.mcpack": the plain path as it stands, the URLs
    // with the space as %20 and the semicolon either escaped or raw. An empty host and "localhost"
    // both mean this machine.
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
    // (a regrowth at the end would double the peak memory of a large delivery), and a large one
    // is not copied at all but mapped. Sizes on both sides of the one where that begins.
    for (std::size_t size : {std::size_t(1), std::size_t(4096), std::size_t(5) << 20, std::size_t(20) << 20}) {
        std::string content(size, '\0');
        // Varies the bytes so that a misplaced or missing part shows up: i = 0, 1, 2 give 0, 30
        // and 61 (7919 >> 8 and 15838 >> 8).
        for (std::size_t i = 0; i < size; ++i) content[i] = char(i * 7919 >> 8);
        std::string path = write_file("sized.mcpack", content);
        auto r = services::files::fetch(path, [] { return false; });
        ASSERT_FALSE(r.network_error) << r.error;
        EXPECT_EQ(r.bytes.size(), size);
        EXPECT_EQ(r.bytes.capacity(), size);
        // Mapping begins at 8 MiB: the 5 MiB file is still read into the heap, the 20 MiB file is
        // mapped.
        EXPECT_EQ(r.bytes.mapped(), size >= (std::size_t(8) << 20)) << size;
        // A plain comparison, because EXPECT_EQ would print both strings, up to 20 MiB each, on a
        // mismatch.
        EXPECT_TRUE(std::string(r.bytes.begin(), r.bytes.end()) == content) << size;
    }
}

TEST(Bytes, GrowingAcrossTheMappedSizeKeepsEveryByte) {
    // A body received piece by piece moves from the heap to a mapping of its own and between
    // mappings as it grows.
    platform::Bytes bytes;
    // 128 pieces of 64 KiB make 8 MiB, so the later ones of the 200 are appended beyond the size
    // at which local files are mapped.
    std::uint8_t piece[65536];
    const std::size_t steps = 200;  // 12.5 MiB in all
    for (std::size_t step = 0; step < steps; ++step) {
        // The value depends on the piece and on the place within it, cut to 8 bits: step 3, i =
        // 502 gives 3 + 2 = 5. Neighbouring pieces thus differ at equal offsets, and a piece
        // copied to the wrong place is noticed.
        for (std::size_t i = 0; i < sizeof piece; ++i) piece[i] = std::uint8_t(step + i / 251);
        bytes.append(piece, sizeof piece);
    }
    ASSERT_EQ(bytes.size(), steps * sizeof piece);
    // Samples 16 bytes of each piece. A stride of 4099, not 4096, shifts the offset within a page
    // by 3 each time, so the samples do not all fall on page starts.
    for (std::size_t step = 0; step < steps; ++step)
        for (std::size_t i = 0; i < sizeof piece; i += 4099)
            ASSERT_EQ(bytes[step * sizeof piece + i], std::uint8_t(step + i / 251)) << step << " " << i;
    // Shrinking has to keep the front of the buffer: byte 9 comes from step 0 and is 0 + 9 / 251 =
    // 0.
    bytes.resize(10);
    EXPECT_EQ(bytes[9], std::uint8_t(0));
    platform::Bytes moved = std::move(bytes);
    EXPECT_EQ(moved.size(), 10u);
    // Bytes promises that a moved-from object is empty, and this holds it to that.
    EXPECT_TRUE(bytes.empty());
}

// An empty file is a success of zero bytes, so callers can't take empty `bytes` for a failure;
// they have to look at the error flags.
TEST_F(FileRequestTest, AnEmptyFileGivesNoBytesAndNoError) {
    auto s = run(write_file("empty.mcpack", ""));
    ASSERT_TRUE(s->done);
    EXPECT_FALSE(s->network_error);
    EXPECT_TRUE(s->bytes.empty());
}

TEST_F(FileRequestTest, OnlyRegularFilesAreReadAndNoneIsWaitedOn) {
    // Every kind of file a path may name. None may block the worker: a FIFO without a writer
    // would hold open() for ever, a device may never end.
    auto limits = test_support::quick_limits();
    std::string regular = write_file("pack.mcpack", "PK");
    std::string fifo = (dir / "pipe.mcpack").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(regular, dir / "to-pack.mcpack");
    fs::create_symlink(fifo, dir / "to-pipe.mcpack");
    std::string socket_path = (dir / "socket.mcpack").string();
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy() writes no terminator. The last byte is left out and `address{}` has zeroed the array,
    // so the name still ends in a NUL.
    socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding is what creates the socket file; nothing ever listens on it or connects to it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::string large = (dir / "large.mcpack").string();
    // Resizing gives the file its length without writing any data. This one is a single byte over
    // the limit and must be refused; the next is exactly at the limit and must be read.
    fs::resize_file(write_file("large.mcpack", ""), limits.max_body_bytes + 1);
    std::string at_limit = (dir / "at-limit.mcpack").string();
    fs::resize_file(write_file("at-limit.mcpack", ""), limits.max_body_bytes);
    std::string missing = (dir / "missing.mcpack").string();
    // Builds the message with the path as the caller gave it. For a symbolic link that is the
    // link's own name, not its target's, and for a file URL it is the decoded path.
    auto refused = [](const std::string& path, const std::string& why) {
        return "Cannot read \"" + path + "\": " + why;
    };

    // Links are followed, so what counts is the kind of the target: "to-pack" yields the 2 bytes
    // of "PK", while "to-pipe" is refused as a FIFO. The numbers in the last message tie this
    // table to a limit of 1 MiB in quick_limits().
    struct Case {
        std::string location;
        std::string error;  // "" when the file is read
        std::size_t size = 0;
    } cases[] = {
        {regular, "", 2},
        {(dir / "to-pack.mcpack").string(), "", 2},
        {at_limit, "", std::size_t(limits.max_body_bytes)},
        {missing, refused(missing, "No such file or directory")},
        {dir.string(), refused(dir.string(), "Is a directory")},
        {fifo, refused(fifo, "a FIFO, not a regular file")},
        {"file://" + fifo, refused(fifo, "a FIFO, not a regular file")},
        {(dir / "to-pipe.mcpack").string(), refused((dir / "to-pipe.mcpack").string(), "a FIFO, not a regular file")},
        {"/dev/null", refused("/dev/null", "a character device, not a regular file")},
        {"/dev/zero", refused("/dev/zero", "a character device, not a regular file")},
        {socket_path, refused(socket_path, "a socket, not a regular file")},
        {large, refused(large, "1048577 bytes, over the limit of 1048576 bytes")},
    };
    for (const auto& c : cases) {
        // Called on the test's own thread, without the pool, so that the small limits can be
        // passed in. The stop function returns false throughout; a file that blocked would hang
        // the test here.
        auto r = services::files::fetch(
            c.location, [] { return false; }, test_support::fetch_settings(limits));
        EXPECT_EQ(r.network_error, !c.error.empty()) << c.location;
        EXPECT_FALSE(r.http_error) << c.location;
        EXPECT_EQ(r.error, c.error) << c.location;
        EXPECT_EQ(r.bytes.size(), c.size) << c.location;
    }
    ::close(listener);
}

TEST_F(FileRequestTest, LocationsThatNameNoLocalFileAreRefusedWithTheReason) {
    // The URL cases fail for a foreign host, an escape with one hex digit where two are needed,
    // and an encoded NUL, which would end the path early in a C call. A relative path and an empty
    // location fit none of the accepted forms and share one message.
    struct Case {
        std::string location;
        std::string error;
    } cases[] = {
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
        // `network_error` is also the flag for a location refused before any transfer;
        // `http_error` is kept for replies with a bad status.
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
    // Waits without draining, so the result is in the queue but its completion has not run yet.
    // Using run() here would hide that stage.
    for (int i = 0; i < 100 && MainQueue::instance().empty(); ++i) MainQueue::instance().wait(0.1);
    EXPECT_FALSE(state->done);  // finished on the worker, not yet handed over
    // drain() returns how many tasks it ran: one request posts exactly one.
    EXPECT_EQ(MainQueue::instance().drain(), 1);
    EXPECT_TRUE(state->done);
    EXPECT_EQ(text(*state), "x");
}

TEST_F(FileRequestTest, AnAbandonedRequestIsNeverCompleted) {
    auto state = std::make_shared<FileRequestState>();
    state->location = write_file("y.mcpack", "y");
    pool.start(state);
    for (int i = 0; i < 100 && MainQueue::instance().empty(); ++i) MainQueue::instance().wait(0.1);
    // The result is already queued at this point, so stopping the worker would be too late. The
    // posted completion itself has to look at `abandoned` when it runs and leave the state
    // untouched.
    state->abandoned = true;  // released after the transfer, before the frame drained it
    MainQueue::instance().drain();
    EXPECT_FALSE(state->done);
    EXPECT_TRUE(state->bytes.empty());
}

TEST_F(FileRequestTest, HttpRepliesSucceedOnlyWithA2xxStatusAndWithinTheLimits) {
    using test_support::Response;
    auto limits = test_support::quick_limits();  // 1 MiB, 1 KiB/s over each 0.5 s, 2 s in all
    test_support::LoopbackServer server;
    // The prefix of errors raised by the limits. The redirect loop's message comes without it.
    auto at = [&](const std::string& path) { return "Cannot download \"" + server.url(path) + "\": "; };
    std::string chunked_body;
    // Each chunk is 0x10000 = 65536 bytes. Sixteen of them reach the limit of 1048576 exactly and
    // the seventeenth exceeds it; all 20 make 1310720. With no Content-Length, the excess can only
    // be found by counting what arrives.
    for (int i = 0; i < 20; ++i) chunked_body += "10000\r\n" + std::string(0x10000, 'c') + "\r\n";
    // A bad status keeps the body and sets `http_error`; a broken limit or a redirect loop drops
    // the body and sets `network_error`. A 3xx without a Location header counts as a bad status.
    // "/huge" sends only 2 bytes, so its declared length alone must be enough for a refusal.
    // "/slow" has to stay above the minimum rate, or the error expected for "/drip" would come
    // before the bound on the total time.
    struct Case {
        std::string path;
        Response reply;
        bool network_error, http_error;
        std::string error, body;
    } cases[] = {
        {"/pack", {"HTTP/1.1 200 OK", "", "PK-bytes"}, false, false, "", "PK-bytes"},
        {"/empty", {"HTTP/1.1 204 No Content", "", ""}, false, false, "", ""},
        {"/moved", {"HTTP/1.1 302 Found", "Location: /pack\r\n", "moved"}, false, false, "", "PK-bytes"},
        {"/nowhere",
         {"HTTP/1.1 302 Found", "", "a page about moving"},
         false,
         true,
         "HTTP/1.1 302 Found (no redirect to follow)",
         "a page about moving"},
        {"/choices",
         {"HTTP/1.1 300 Multiple Choices", "", "pick one"},
         false,
         true,
         "HTTP/1.1 300 Multiple Choices (no redirect to follow)",
         "pick one"},
        {"/unchanged", Response::exact("HTTP/1.1 304 Not Modified\r\nConnection: close\r\n\r\n"), false, true,
         "HTTP/1.1 304 Not Modified (no redirect to follow)", ""},
        {"/gone",
         {"HTTP/1.1 404 Not Found", "", "no such page\n"},
         false,
         true,
         "HTTP/1.1 404 Not Found",
         "no such page\n"},
        {"/boom",
         {"HTTP/1.1 500 Internal Server Error", "", "oops"},
         false,
         true,
         "HTTP/1.1 500 Internal Server Error",
         "oops"},
        {"/loop",
         {"HTTP/1.1 302 Found", "Location: /loop\r\n", ""},
         true,
         false,
         "Maximum (10) redirects followed",
         ""},
        {"/huge", Response::exact("HTTP/1.1 200 OK\r\nContent-Length: 100000000000000\r\n\r\nPK"), true, false,
         at("/huge") + "the reply is 100000000000000 bytes, over the limit of 1048576 bytes", ""},
        {"/endless",
         Response::exact("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + chunked_body +
                         "0\r\n\r\n"),
         true, false, at("/endless") + "the reply is over the limit of 1048576 bytes", ""},
        {"/big-header",
         Response::exact("HTTP/1.1 200 OK\r\nX-Padding: " + std::string(200 * 1024, 'h') +
                         "\r\nContent-Length: 2\r\n\r\nPK"),
         true, false, at("/big-header") + "a header of the reply is too large", ""},
        {"/drip", Response::exact("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'd'), 5), true,
         false, at("/drip") + "fewer than 1024 bytes a second over 0.5 s", ""},
        {"/slow", Response::exact("HTTP/1.1 200 OK\r\nContent-Length: 40000\r\n\r\n" + std::string(40000, 's'), 5000),
         true, false, at("/slow") + "not done after 2 s", ""},
    };
    // Routes are set before the first fetch because a request may lead to another path, as
    // "/moved" does to "/pack".
    for (const auto& c : cases) server.route(c.path, c.reply);
    for (const auto& c : cases) {
        auto r = services::files::fetch(
            server.url(c.path), [] { return false; }, test_support::fetch_settings(limits));
        EXPECT_EQ(r.network_error, c.network_error) << c.path;
        EXPECT_EQ(r.http_error, c.http_error) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
        EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), c.body) << c.path;
    }
}

// Local files can be read when the caller names them, but a redirect must not reach one: the reply
// here points to a file URL, and the request has to fail with no bytes delivered.
TEST_F(FileRequestTest, AServerCannotSteerARequestToALocalFile) {
    test_support::LoopbackServer server;
    server.route("/to-file", {"HTTP/1.1 302 Found", "Location: file:///etc/hostname\r\n", ""});
    auto s = run(server.url("/to-file"));
    ASSERT_TRUE(s->done);
    EXPECT_TRUE(s->network_error);
    EXPECT_NE(s->error.find("file"), std::string::npos) << s->error;
    EXPECT_TRUE(s->bytes.empty());
}

// True when the process has the transfer library mapped.
bool http_client_loaded() {
    // On Linux this lists the files mapped into the process at the moment of reading, so each call
    // sees the present state. If it can't be opened, no line is read and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

TEST_F(FileRequestTest, TheHttpClientIsLoadedByTheFirstNetworkRequestOnly) {
    // The check needs a process in which the library is not loaded yet. Once an earlier test has
    // brought it in, nothing can be learned here about the first load.
    if (http_client_loaded()) GTEST_SKIP() << "an earlier test of this process made a network request";
    // The local request goes first: it must complete without loading the client, and only the
    // remote one after it may do so.
    auto local = run(write_file("local.mcpack", "PK"));
    ASSERT_TRUE(local->done);
    EXPECT_FALSE(http_client_loaded());
    test_support::LoopbackServer server;
    server.route("/pack", {"HTTP/1.1 200 OK", "", "PK"});
    auto remote = run(server.url("/pack"));
    ASSERT_TRUE(remote->done);
    EXPECT_EQ(text(*remote), "PK");
    EXPECT_TRUE(http_client_loaded());
}

TEST_F(FileRequestTest, AnHttpClientThatCannotBeLoadedIsAClearError) {
    // Nothing is contacted on port 9, because loading the module fails first. The module is passed
    // by pointer and must live until fetch() returns.
    services::files::HttpModule missing("/nonexistent/libmodshelf_http.so");
    auto r = services::files::fetch("http://127.0.0.1:9/pack", [] { return false; },
                                    {services::files::FetchLimits::defaults(), &missing});
    EXPECT_TRUE(r.network_error);
    EXPECT_EQ(r.error,
              "Cannot download \"http://127.0.0.1:9/pack\": the HTTP client module cannot be loaded: "
              "/nonexistent/libmodshelf_http.so: cannot open shared object file: No such file or directory");
}

TEST_F(FileRequestTest, ANetworkErrorGivesTheTransferLibrarysMessage) {
    int port = test_support::closed_port();
    auto s = run("http://127.0.0.1:" + std::to_string(port) + "/pack");
    ASSERT_TRUE(s->done);
    EXPECT_TRUE(s->network_error);
    EXPECT_FALSE(s->http_error);
    // rfind with position 0 tests for a prefix. What follows the port in the library's message is
    // left open, as its wording can differ between versions.
    EXPECT_EQ(s->error.rfind("Failed to connect to 127.0.0.1 port " + std::to_string(port), 0), 0u) << s->error;
}

TEST_F(FileRequestTest, ReleasingARequestInFlightHangsUp) {
    test_support::LoopbackServer server;
    server.route("/stall", {"HTTP/1.1 200 OK", "", "", true});
    auto state = std::make_shared<FileRequestState>();
    state->location = server.url("/stall");
    pool.start(state);
    // The request must have reached the server before it is abandoned; otherwise the test could
    // pass with a request that was dropped before it connected.
    for (int i = 0; i < 100 && server.requests() == 0; ++i) MainQueue::instance().wait(0.1);
    ASSERT_EQ(server.requests(), 1);
    // Setting the flag is all a caller does to release a request. The worker notices it during the
    // transfer and closes the connection, which the server sees as a hang-up.
    state->abandoned = true;
    for (int i = 0; i < 100 && !server.saw_hang_up(); ++i) MainQueue::instance().wait(0.1);
    EXPECT_TRUE(server.saw_hang_up());
    // Gives the worker time to post after the hang-up, so that a completion sent by mistake would
    // be run by the drain() below and fail the test.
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
        // A pool of its own, so that its destructor runs at the end of the block while the
        // transfer is still stalled.
        RequestPool own(Trace::instance(), MainQueue::instance().poster(), 1, test_support::fetcher());
        own.start(state);
        for (int i = 0; i < 100 && server.requests() == 0; ++i) MainQueue::instance().wait(0.1);
        ASSERT_EQ(server.requests(), 1);
    }  // joins its worker: the stalled transfer must not keep it
    for (int i = 0; i < 100 && !server.saw_hang_up(); ++i) MainQueue::instance().wait(0.1);
    EXPECT_TRUE(server.saw_hang_up());
    // Cutting a transfer short is not a completion: whatever the queue holds by now, the state
    // must stay unfinished.
    MainQueue::instance().drain();
    EXPECT_FALSE(state->done);
}

TEST_F(FileRequestTest, WaitIdleReturnsOnceEveryResultIsPosted) {
    std::vector<std::shared_ptr<FileRequestState>> states;
    for (int i = 0; i < 8; ++i) {
        auto s = std::make_shared<FileRequestState>();
        // Eight requests on two workers, so most of them have to queue up and wait_idle() must
        // count those not yet started as well.
        s->location = write_file(std::to_string(i) + ".mcpack", std::string(std::size_t(1) << 16, char('a' + i)));
        pool.start(s);
        states.push_back(s);
    }
    ASSERT_TRUE(pool.wait_idle(10.0));
    // Drained once, with no polling: wait_idle() returned true, so all eight results must already
    // be in the queue.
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
    // An abandoned request stops counting as pending once its worker has let go of it, so the next
    // wait succeeds although the request never completes.
    state->abandoned = true;
    EXPECT_TRUE(pool.wait_idle(10.0));
    MainQueue::instance().drain();
    EXPECT_FALSE(state->done);
}

TEST_F(FileRequestTest, AHangingRequestHoldsFramesBackOnlyForTheBoundInAll) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    RequestPool slow(Trace::instance(), MainQueue::instance().poster(), 2,
                     [released](const std::string& location, const std::function<bool()>&) -> FetchResult {
                         if (location == "/hangs") released.wait();
                         return {};
                     });
    auto hanging = std::make_shared<FileRequestState>();
    hanging->location = "/hangs";
    slow.start(hanging);
    EXPECT_FALSE(slow.wait_idle(1.0));
    // Its second is up: a later wait does not wait for it again, yet still waits for a request
    // sent since. Were the bound counted afresh on each wait, this one would last until the hanging
    // request ends, and find everything done.
    auto later = std::make_shared<FileRequestState>();
    later->location = "/later";
    slow.start(later);
    std::thread ends_soon([&] {
        // 600 ms lies inside the 1 s of the second wait. A wait that gave "/hangs" a new second
        // would see it finish at 600 ms and return true; the expected one returns false before
        // that, as soon as "/later" is done.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        release.set_value();
    });
    EXPECT_FALSE(slow.wait_idle(1.0));
    // Has to run before the 600 ms are over, since `hanging` is expected to be unfinished here.
    MainQueue::instance().drain();
    EXPECT_TRUE(later->done);
    EXPECT_FALSE(hanging->done);
    ends_soon.join();
    EXPECT_TRUE(slow.wait_idle(10.0));
}

TEST_F(FileRequestTest, AFailureInsideATransferBecomesTheRequestsError) {
    RequestPool throwing(
        Trace::instance(), MainQueue::instance().poster(), 1,
        [](const std::string&, const std::function<bool()>&) -> FetchResult { throw std::bad_alloc(); });
    auto state = std::make_shared<FileRequestState>();
    state->location = "/packs/x.mcpack";
    throwing.start(state);
    ASSERT_TRUE(throwing.wait_idle(10.0));
    MainQueue::instance().drain();
    ASSERT_TRUE(state->done);
    EXPECT_TRUE(state->network_error);
    EXPECT_EQ(state->error, "Request for \"/packs/x.mcpack\" failed: std::bad_alloc");
}

TEST_F(FileRequestTest, ShutdownDoesNotWaitForAWorkerThatIgnoresTheStop) {
    // A transfer stuck in a call that never looks at `stop` (a read from a hung network file
    // system, say): the pool leaves its worker behind rather than wait for ever.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Declared outside the block because the worker uses them by reference after the pool is gone.
    std::promise<void> entered, ended;
    auto stuck = std::make_shared<FileRequestState>();
    stuck->location = "/hung/file";
    {
        RequestPool pool_with_stuck_worker(
            Trace::instance(), MainQueue::instance().poster(), 1,
            [&, released](const std::string&, const std::function<bool()>&) -> FetchResult {
                entered.set_value();
                released.wait();
                ended.set_value();
                return {};
            });
        pool_with_stuck_worker.start(stuck);
        // Makes sure that the worker is inside the function when the destructor runs; a request
        // still queued would prove nothing.
        entered.get_future().wait();
    }  // returns, with the worker still stuck
    auto end = ended.get_future();
    // A zero wait only asks for the present state: `ended` is not set, so the destructor returned
    // while the worker was still blocked.
    EXPECT_EQ(end.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    release.set_value();
    // Waits until the worker is past its last use of the captured promises, before they go out of
    // scope.
    end.wait();
    MainQueue::instance().wait(0.2);
    EXPECT_EQ(MainQueue::instance().drain(), 0);  // the worker left behind posts nothing
    EXPECT_FALSE(stuck->done);
}

TEST(FileUrlPath, DecodesEscapesAndAcceptsOnlyLocalHosts) {
    using services::files::file_url_path;
    // Hex digits may be in either case, and each escape is decoded once: %25 becomes a plain "%".
    // The scheme and "localhost" are matched without regard to case as well.
    EXPECT_EQ(file_url_path("file:///tmp/a%20b%3b%25"), "/tmp/a b;%");
    EXPECT_EQ(file_url_path("FILE://LOCALHOST/x"), "/x");
    EXPECT_THROW(file_url_path("file://host/x"), std::invalid_argument);
    // No path follows the empty host, so there is no file to name.
    EXPECT_THROW(file_url_path("file://"), std::invalid_argument);
    EXPECT_THROW(file_url_path("http://x/y"), std::invalid_argument);
}

}  // namespace
