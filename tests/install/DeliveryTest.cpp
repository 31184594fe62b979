/*
 * Presses the operations of the down script in a one-object scene and checks what reaches the data
 * folder, the trace and the bridge. A delivery reads a pack from the streaming folder, writes it
 * under the same name to the data folder and then asks the opener class to open it. A stage that
 * fails ends the delivery, so the later ones leave no sign. The work goes on over several frames,
 * so a test presses, runs frames until no FileRequest is live, and only then looks at the results.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/catalog/SelectMod.h"
#include "app/install/down.h"
#include "platform/BuildSettings.h"
#include "tests/install/InstallEnvironment.h"

using namespace app;

namespace fs = std::filesystem;

namespace {

// The object must keep the name Delivery, because the fixture and the last test find it by that
// name.
const char* delivery_scene = R"({"root": {"name": "Deliver", "children": [
    {"name": "Delivery", "scripts": [{"class": "down"}]}
]}})";

// Holds three packs of known content, each with different bytes, so that a mix-up between them
// shows in the file that is read back.
class DeliveryTest : public InstallEnvironment {
protected:
    void SetUp() override {
        start({{"deliver.json", delivery_scene}}, {"deliver.json"});
        fs::create_directories(streaming());
        put("odntoos.mcpack", "pack one");
        put("moufledoe.mcpack", "pack two!");
        put("vrewsac.mcpack", "pack three");
    }
    fs::path streaming() const { return dir / "streaming"; }
    // Opening the stream empties an existing file, so a second put under the same name replaces
    // the pack.
    void put(const std::string& name, const std::string& bytes) { std::ofstream(streaming() / name) << bytes; }
    down& delivery() { return *runtime->scene_root()->find_child("Delivery")->script<down>(); }
    // Presses, then runs frames until the delivery has ended (its request is released).
    void press(void (down::*op)()) {
        (delivery().*op)();
        // The count covers the requests of the whole process, so this returns only when none is
        // left from anywhere.
        run_until([] { return platform::FileRequest::live_count() == 0; });
        runtime->run_frame(1.0 / 60);
    }
    std::string read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sorted, since a directory is listed in no particular order and the result is compared as a
    // list.
    std::vector<std::string> data_files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(data())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(DeliveryTest, EachOperationDeliversItsPack) {
    struct Case {
        int mod;
        // A pointer to the method, so that one loop can run each operation under different values
        // of MOD.
        void (down::*op)();
        std::string pack;  // "" when nothing is delivered
        std::string bytes;
    } cases[] = {
        {1, &down::OpenFile1, "odntoos.mcpack", "pack one"},
        {2, &down::OpenFile1, "moufledoe.mcpack", "pack two!"},
        {3, &down::OpenFile1, "vrewsac.mcpack", "pack three"},
        {4, &down::OpenFile1, "", ""},
        {0, &down::OpenFile1, "", ""},
        {4, &down::OpenFile2, "moufledoe.mcpack", "pack two!"},
        {4, &down::OpenFile3, "vrewsac.mcpack", "pack three"},
        {1, &down::OpenFile3, "vrewsac.mcpack", "pack three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("MOD " + std::to_string(c.mod) + " " + (c.pack.empty() ? "nothing" : c.pack));
        // Each case starts with an empty data folder and trace, so a pack left by the case before
        // can't pass for a new delivery.
        fs::remove_all(data());
        fs::create_directories(data());
        engine::Trace::instance().clear();
        // Only OpenFile1 goes by this value: 1, 2 and 3 choose a pack, while 0 and 4 deliver
        // nothing. OpenFile2 and OpenFile3 have fixed packs, so with MOD at 4 they still deliver
        // the second and the third.
        SelectMod::MOD = c.mod;
        press(c.op);
        if (c.pack.empty()) {
            EXPECT_TRUE(trace().empty());
            EXPECT_TRUE(data_files().empty());
            continue;
        }
        EXPECT_EQ(trace(),
                  (std::vector<std::string>{"write: {persistent}/" + c.pack + " " + std::to_string(c.bytes.size()),
                                            "open: {persistent}/" + c.pack}));
        EXPECT_EQ(read(data() / c.pack), c.bytes);
        EXPECT_EQ(data_files(), std::vector<std::string>{c.pack});
        // The bridge's calls are not cleared between cases, so only the newest is compared. It
        // must carry the full path of the written copy, not that of the pack in the streaming
        // folder.
        EXPECT_EQ(bridge->calls().back(), "call-static " + std::string(build_settings::content_opener_class) +
                                              ".OpenContent(@" + build_settings::player_activity_class + ", \"" +
                                              (data() / c.pack).string() + "\")");
    }
}

TEST_F(DeliveryTest, TheSamePackTwiceReplacesTheFileAndOpensItTwice) {
    press(&down::OpenFile2);
    put("moufledoe.mcpack", "a newer pack two");
    press(&down::OpenFile2);
    // The trace is not cleared between the presses, so both deliveries must appear in order. The
    // sizes tell them apart: "pack two!" has 9 bytes and "a newer pack two" has 16.
    EXPECT_EQ(trace(), (std::vector<std::string>{
                           "write: {persistent}/moufledoe.mcpack 9", "open: {persistent}/moufledoe.mcpack",
                           "write: {persistent}/moufledoe.mcpack 16", "open: {persistent}/moufledoe.mcpack"}));
    EXPECT_EQ(read(data() / "moufledoe.mcpack"), "a newer pack two");
}

TEST_F(DeliveryTest, APackThatIsNoRegularFileIsOneLogLineWithNoFileAndNoOpener) {
    const fs::path pack = streaming() / "vrewsac.mcpack";
    struct Case {
        const char* kind;
        // Puts something in the pack's place after the loop has removed what was there; the
        // missing case therefore has nothing to do.
        std::function<void()> make;
        // The two special files must be refused by their kind and not by trying to read them:
        // reading a FIFO can wait forever for a writer, and /dev/zero never ends.
        std::string why;
    } cases[] = {
        {"missing", [] {}, "No such file or directory"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(pack.c_str(), 0600), 0); }, "a FIFO, not a regular file"},
        {"a folder", [&] { fs::create_directory(pack); }, "Is a directory"},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", pack); },
         "a character device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Also removes a folder left by an earlier case, and for a link removes the link itself,
        // not the device it points to.
        fs::remove_all(pack);
        c.make();
        engine::Trace::instance().clear();
        press(&down::OpenFile3);
        EXPECT_EQ(trace(), std::vector<std::string>{"log: Cannot read \"" + pack.string() + "\": " + c.why});
        EXPECT_TRUE(data_files().empty());
        EXPECT_TRUE(bridge->calls().empty());
    }
}

TEST_F(DeliveryTest, AnEmptyPackIsWrittenAndOpened) {
    // A pack of zero bytes is a successful read, so it must not be taken for a failed one.
    put("odntoos.mcpack", "");
    press(&down::OpenFile1);
    EXPECT_EQ(trace(),
              (std::vector<std::string>{"write: {persistent}/odntoos.mcpack 0", "open: {persistent}/odntoos.mcpack"}));
    EXPECT_EQ(fs::file_size(data() / "odntoos.mcpack"), 0u);
}

TEST_F(DeliveryTest, AFailedWriteEndsTheDeliveryWithAnErrorLineAndTheAppGoesOn) {
    // The destination's folder is a file: the write fails, as root too.
    fs::remove_all(data());
    // With a file where the folder should be, no path below it can be opened. Taking away
    // permissions instead would not stop root.
    std::ofstream(data()) << "not a folder";
    press(&down::OpenFile2);
    std::string target = (data() / "moufledoe.mcpack").string();
    EXPECT_EQ(trace(), std::vector<std::string>{"error: Cannot write \"" + target + "\": Not a directory"});
    EXPECT_EQ(read(data()), "not a folder");
    EXPECT_TRUE(bridge->calls().empty());
    // The request must be released after a failure too, or press would wait for it in the next
    // delivery.
    EXPECT_EQ(platform::FileRequest::live_count(), 0);
    // The next delivery works once the folder is there.
    fs::remove(data());
    fs::create_directories(data());
    press(&down::OpenFile3);
    // The error line of the first delivery is still in the trace, so only the last line is
    // checked.
    EXPECT_EQ(trace().back(), "open: {persistent}/vrewsac.mcpack");
}

TEST_F(DeliveryTest, AnOpenerFailureEndsTheDeliveryAfterTheWrite) {
    // The bridge now answers for this class as if it did not exist, which makes the opening fail
    // after the write has succeeded. The write line therefore stays in the trace, followed by the
    // error and a toast for the user.
    bridge->set_hidden(build_settings::content_opener_class, true);
    press(&down::OpenFile1);
    EXPECT_EQ(trace(), (std::vector<std::string>{"write: {persistent}/odntoos.mcpack 8",
                                                 "error: Cannot open the pack odntoos.mcpack: "
                                                 "java.lang.ClassNotFoundException: " +
                                                     std::string(build_settings::content_opener_class),
                                                 "toast: Couldn't open the pack in Minecraft"}));
    EXPECT_EQ(platform::FileRequest::live_count(), 0);
}

TEST_F(DeliveryTest, LeavingBeforeTheRequestCompletesWritesAndOpensNothing) {
    // Called directly and not through press, which would run frames until the delivery was over.
    // The request must still be live when the object is switched off.
    delivery().OpenFile2();
    EXPECT_EQ(platform::FileRequest::live_count(), 1);
    runtime->scene_root()->find_child("Delivery")->set_active(false);  // the routine ends with its object
    EXPECT_EQ(platform::FileRequest::live_count(), 0);
    // Gives a write or an opening that wrongly outlived the object the time to show itself before
    // the checks that nothing happened.
    settle();
    EXPECT_TRUE(trace().empty());
    EXPECT_TRUE(data_files().empty());
}

}  // namespace
