/*
 * Tries the file writer on a real scratch folder, so error texts and limits come from the
 * operating system. A test writes through `files` and then looks at the folder directly: the
 * target must hold either the whole new content or the whole old one. Trace is one object for the
 * whole process, so SetUp clears it to keep one test's lines out of the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Trace.h"
#include "services/files/LocalFileSystem.h"
#include "services/files/SafeWrite.h"

namespace fs = std::filesystem;
using engine::Trace;
using services::files::LocalFileSystem;
using services::files::temporary_name;

namespace {

// A file that cannot be opened also reads as "", so an empty result does not prove that the file
// exists.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

class LocalFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("modshelf-fs-" + std::to_string(::getpid()));
        // A process that died before TearDown may have left a folder under the same pid; its files
        // would spoil the checks on names().
        fs::remove_all(dir);
        fs::create_directories(dir);
        Trace::instance().set_alias(dir.string(), "{persistent}");
        Trace::instance().clear();
    }
    void TearDown() override {
        // A test that stops while the folder is read-only would otherwise leave files that
        // remove_all cannot delete.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    // Names in the folder, so a test can see that no temporary file was left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir;
    LocalFileSystem files{Trace::instance()};
};

// Slashes where the parts meet collapse into one: "/data//" and "/odntoos.mcpack" give
// "/data/odntoos.mcpack". An empty part adds no separator, so "" and "x" stay relative as "x".
TEST_F(LocalFileSystemTest, JoinPutsExactlyOneSeparatorBetweenTheParts) {
    struct Case {
        std::string a, b, joined;
    } cases[] = {
        {"/data", "odntoos.mcpack", "/data/odntoos.mcpack"},
        {"/data/", "odntoos.mcpack", "/data/odntoos.mcpack"},
        {"/data//", "/odntoos.mcpack", "/data/odntoos.mcpack"},
        {"/", "x", "/x"},
        {"", "x", "x"},
        {"/data", "", "/data"},
        {"/data", "sub/x.png", "/data/sub/x.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(files.join(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST_F(LocalFileSystemTest, ExistsIsTrueForFilesOnly) {
    std::ofstream(dir / "f") << "x";
    fs::create_directory(dir / "d");
    EXPECT_TRUE(files.exists((dir / "f").string()));
    EXPECT_FALSE(files.exists((dir / "d").string()));
    EXPECT_FALSE(files.exists((dir / "missing").string()));
    EXPECT_FALSE(files.exists(""));
}

TEST_F(LocalFileSystemTest, WriteCreatesThenReplacesAndTraces) {
    auto path = dir / "moufledoe.mcpack";
    files.write_all_bytes(path.string(), bytes("first version"));
    EXPECT_EQ(read(path), "first version");
    // Shorter than the 13 bytes before it, so a write that did not truncate would leave "2ndst
    // version".
    files.write_all_bytes(path.string(), bytes("2nd"));
    EXPECT_EQ(read(path), "2nd");
    files.write_all_bytes(path.string(), {});
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(names(), std::vector<std::string>{"moufledoe.mcpack"});
    std::vector<std::string> expected{"write: {persistent}/moufledoe.mcpack 13",
                                      "write: {persistent}/moufledoe.mcpack 3",
                                      "write: {persistent}/moufledoe.mcpack 0"};
    EXPECT_EQ(Trace::instance().lines(), expected);
}

TEST_F(LocalFileSystemTest, AFailedWriteThrowsNamesThePathAndTracesNothing) {
    std::ofstream(dir / "plain") << "x";
    fs::create_directory(dir / "folder");
    // The reasons are the system's texts for ENOTDIR, ENOENT and EISDIR, so the message must carry
    // the error of the call that failed.
    struct Case {
        fs::path path;
        std::string reason;
    } cases[] = {
        {dir / "plain" / "x.mcpack", "Not a directory"},  // the parent is a file (works as root too)
        {dir / "no-such-folder" / "x.mcpack", "No such file or directory"},
        {dir / "folder", "Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            files.write_all_bytes(c.path.string(), bytes("data"));
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const platform::FileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot write \"" + c.path.string() + "\": " + c.reason);
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(read(dir / "plain"), "x");
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "plain"}));
    EXPECT_TRUE(Trace::instance().lines().empty());
    EXPECT_THROW(files.write_all_bytes("", bytes("x")), platform::FileError);
}

TEST_F(LocalFileSystemTest, ADiskFullMidWriteKeepsTheOldFileWhole) {
    auto path = dir / "vrewsac.mcpack";
    files.write_all_bytes(path.string(), bytes("the old pack"));
    // A file-size limit makes write() fail part-way, as a full disk does (for root as well).
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Passing the limit raises SIGXFSZ, which ends the process by default; once it is ignored,
    // write() fails with EFBIG instead.
    auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops, so the process may raise it again without privileges. The 64 KiB
    // write below is sixteen times this size and cannot fit.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept for later because the limit covers the whole process: a failed check reported now could
    // itself be cut short when the output goes to a file.
    std::string error;
    try {
        files.write_all_bytes(path.string(), std::vector<std::uint8_t>(64 * 1024, 7));
    } catch (const platform::FileError& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(error, "Cannot write \"" + path.string() + "\": File too large");
    EXPECT_EQ(read(path), "the old pack");
    EXPECT_EQ(names(), std::vector<std::string>{"vrewsac.mcpack"});
}

TEST_F(LocalFileSystemTest, AReadOnlyFolderRefusesTheWrite) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions; the parent-is-a-file case covers root";
    auto path = dir / "odntoos.mcpack";
    files.write_all_bytes(path.string(), bytes("old"));
    // Without write permission no entry can be added or renamed in the folder, though the old
    // file's own permissions stay as they were. The write is refused for needing the folder, not
    // the file.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(files.write_all_bytes(path.string(), bytes("new")), platform::FileError);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"odntoos.mcpack"});
}

// A pid that no process holds: a child that has exited and been reaped.
pid_t gone_pid() {
    pid_t pid = ::fork();
    // _exit skips the exit handlers and the flush of stdio buffers copied from the parent, which
    // could print test output twice.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A write also clears stale temporaries of its target. The entries are planted first, one write
// follows, and what is left shows which names count as ours: the name must match in full, belong
// to this target and, where it holds a pid, that process must be gone.
TEST_F(LocalFileSystemTest, AWriteRemovesOnlyItsOwnTemporariesLeftByProcessesThatAreGone) {
    const std::string target = "odntoos.mcpack";
    const pid_t gone = gone_pid();
    // The hand-built names below copy its layout: ".modshelf-" is 10 characters long, so
    // substr(10, 16) takes the 16 that follow, then come the pid, eight hex digits and ".tmp".
    // They differ from a valid name in the pid alone.
    const std::string dead = temporary_name(target, gone, 0xdead);
    struct Case {
        std::string entry;
        bool removed;
        const char* why;
    } cases[] = {
        {dead, true, "ours, its writer is gone"},
        {temporary_name(target, gone, 0xbeef), true, "another of ours from a gone writer"},
        {".odntoos.mcpack.tmp-0123456789abcdef", true, "the older form, which names no process"},
        {temporary_name(target, ::getpid(), 0xa11e), false, "this process is still writing it"},
        {temporary_name(target, 1, 0xa11e), false, "process 1 runs"},
        {temporary_name("moufledoe.mcpack", gone, 0xdead), false, "another target's"},
        {dead + ".bak", false, "not the exact pattern"},
        {dead.substr(1), false, "not hidden"},
        {".modshelf-" + dead.substr(10, 16) + "-0" + std::to_string(gone) + "-0000dead.tmp", false, "pid with a zero"},
        {".modshelf-" + dead.substr(10, 16) + "--0000dead.tmp", false, "no pid"},
        {".odntoos.mcpack.tmp-0123456789ABCDEF", false, "the older form takes lowercase digits"},
        {".odntoos.mcpack.tmp-0123456789abcde", false, "the older form has 16 digits"},
        {".odntoos.mcpack.tmp-0123456789abcdef0", false, "the older form has 16 digits"},
        {"odntoos.mcpack.bak", false, "the user's file"},
    };
    for (const auto& c : cases) std::ofstream(dir / c.entry) << c.why;
    fs::create_directory(dir / temporary_name(target, gone, 0xf01d));  // a folder is never ours

    files.write_all_bytes((dir / target).string(), bytes("pack"));

    std::vector<std::string> left = names();
    for (const auto& c : cases)
        EXPECT_EQ(std::find(left.begin(), left.end(), c.entry) == left.end(), c.removed) << c.entry << ": " << c.why;
    EXPECT_TRUE(fs::is_directory(dir / temporary_name(target, gone, 0xf01d)));
    EXPECT_EQ(read(dir / target), "pack");
}

TEST_F(LocalFileSystemTest, AnyNameTheFileSystemAcceptsCanBeWritten) {
    struct Case {
        // A temporary named after its target would break the long cases: the older form adds 22
        // characters, so 200 gives 222, but 248 gives 270, above the usual limit of 255 for a
        // name. 256 is the first length the target itself cannot have.
        std::size_t length;
        std::string error;  // "" when the write succeeds
    } cases[] = {{1, ""}, {200, ""}, {248, ""}, {255, ""}, {256, "File name too long"}};
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = (dir / std::string(c.length, 'n')).string();
        std::string error;
        try {
            files.write_all_bytes(path, bytes("skin"));
        } catch (const platform::FileError& e) {
            error = e.what();
        }
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.length;
            EXPECT_EQ(names(), std::vector<std::string>{std::string(c.length, 'n')});
        } else {
            EXPECT_EQ(error, "Cannot write \"" + path + "\": " + c.error);
            EXPECT_TRUE(names().empty()) << c.length;
        }
    }
}

}  // namespace
