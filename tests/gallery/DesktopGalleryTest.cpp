/*
 * Saves images through a DesktopGallery into a throwaway folder, then checks the files on disk,
 * the error text that came back and the lines in the trace. An empty error text means the image
 * was saved. The tests build their gallery over a root the fixture names but does not create, so
 * the gallery has to make the folders it needs. The trace is one object for the whole process, so
 * its lines mean something here just because the fixture clears it before a test starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/Trace.h"
#include "services/gallery/DesktopGallery.h"

namespace fs = std::filesystem;

namespace {

class DesktopGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests apart when several test processes run at
        // the same time.
        root_ = fs::temp_directory_path() / ("modshelf-gallery-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed may have left this folder behind. It is not created again here: the
        // refusal test relies on the root being absent until something makes it.
        fs::remove_all(root_);
        engine::Trace::instance().clear();
    }
    void TearDown() override { fs::remove_all(root_); }

    // A file that cannot be opened reads as an empty vector, so comparing with bytes that are not
    // empty also proves that the file exists.
    static std::vector<std::uint8_t> read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Directory order is unspecified, hence the sort. Hidden files are listed too, so a leftover
    // temporary file shows up whatever its name is.
    static std::vector<std::string> entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

TEST_F(DesktopGalleryTest, CreatesMissingRootAndAlbumAndWritesTheBytes) {
    services::gallery::DesktopGallery gallery((root_ / "deep" / "Pictures").string(), engine::Trace::instance());
    // The 0 and the 255 would expose code that treats the image as text or stops at a zero byte.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 1, 2, 255};
    // Starts as a text that is not empty, so finding "" later proves that the callback was called.
    std::string reported = "not called";
    auto permission = gallery.save_image(png, "Skins Minecraft", "Skmoderart4.png",
                                         [&](const std::string& error) { reported = error; });

    EXPECT_EQ(reported, "");
    EXPECT_EQ(permission, platform::GalleryPermission::Granted);
    const fs::path file = root_ / "deep" / "Pictures" / "Skins Minecraft" / "Skmoderart4.png";
    EXPECT_EQ(gallery.path_of("Skins Minecraft", "Skmoderart4.png"), file.string());
    EXPECT_EQ(read(file), png);
    EXPECT_EQ(engine::Trace::instance().lines(),
              std::vector<std::string>{"gallery: Skins Minecraft/Skmoderart4.png 8"});
}

TEST_F(DesktopGalleryTest, ReplacesAnEarlierImageWholeAndLeavesNoTemporaryFile) {
    services::gallery::DesktopGallery gallery(root_.string(), engine::Trace::instance());
    // The first image is the longer one: writing 3 bytes over 5000 without truncating would leave
    // 4997 old bytes behind.
    ASSERT_EQ(gallery.save(std::vector<std::uint8_t>(5000, 7), "Album", "a.png"), "");
    ASSERT_EQ(gallery.save(std::vector<std::uint8_t>{1, 2, 3}, "Album", "a.png"), "");

    EXPECT_EQ(read(root_ / "Album" / "a.png"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(entries(root_ / "Album"), std::vector<std::string>{"a.png"});
    EXPECT_EQ(engine::Trace::instance().lines().back(), "gallery: Album/a.png 3");
}

TEST_F(DesktopGalleryTest, TheLongestFileNameIsSaved) {
    services::gallery::DesktopGallery gallery(root_.string(), engine::Trace::instance());
    // A temporary name made by adding to this one would be too long to create.
    const std::string name = std::string(251, 's') + ".png";  // 255 bytes, the usual limit
    ASSERT_EQ(gallery.save(std::vector<std::uint8_t>{1, 2}, "Album", name), "");
    EXPECT_EQ(entries(root_ / "Album"), std::vector<std::string>{name});
}

TEST_F(DesktopGalleryTest, EmptyImageIsSavedAsAnEmptyFile) {
    services::gallery::DesktopGallery gallery(root_.string(), engine::Trace::instance());
    ASSERT_EQ(gallery.save({}, "Album", "empty.png"), "");
    EXPECT_EQ(fs::file_size(root_ / "Album" / "empty.png"), 0u);
}

TEST_F(DesktopGalleryTest, FailedReplaceKeepsTheTargetAndLeavesNoPartialFile) {
    services::gallery::DesktopGallery gallery(root_.string(), engine::Trace::instance());
    // A folder where the image should go: the rename at the end fails after the bytes were written.
    fs::create_directories(root_ / "Album" / "busy.png" / "inside");
    std::string reported;
    gallery.save_image(std::vector<std::uint8_t>(100, 1), "Album", "busy.png",
                       [&](const std::string& error) { reported = error; });

    EXPECT_NE(reported.find("busy.png"), std::string::npos) << reported;
    // The inner folder still being there shows that the target was not cleared away to make room
    // for the image.
    EXPECT_TRUE(fs::is_directory(root_ / "Album" / "busy.png" / "inside"));
    EXPECT_EQ(entries(root_ / "Album"), std::vector<std::string>{"busy.png"});
    EXPECT_TRUE(engine::Trace::instance().lines().empty());
}

TEST_F(DesktopGalleryTest, AlbumThatIsAFileIsReportedWithItsPath) {
    // An output stream does not create folders, so the root has to exist before the file "Album"
    // can be written into it.
    fs::create_directories(root_);
    std::ofstream(root_ / "Album") << "not a folder";
    services::gallery::DesktopGallery gallery(root_.string(), engine::Trace::instance());
    const std::string error = gallery.save(std::vector<std::uint8_t>{1}, "Album", "a.png");

    EXPECT_NE(error.find("cannot create album folder"), std::string::npos) << error;
    EXPECT_NE(error.find((root_ / "Album").string()), std::string::npos) << error;
    EXPECT_TRUE(engine::Trace::instance().lines().empty());
}

TEST_F(DesktopGalleryTest, NamesThatAreNotPlainFileNamesAreRefused) {
    services::gallery::DesktopGallery gallery((root_ / "g").string(), engine::Trace::instance());
    struct Case {
        std::string album, file, expected;
    };
    const Case cases[] = {
        {"", "a.png", "album name is empty"},
        {"..", "a.png", "album name \"..\" is not a plain file name"},
        {"a/b", "a.png", "album name \"a/b\" is not a plain file name"},
        {"Album", "", "file name is empty"},
        {"Album", ".", "file name \".\" is not a plain file name"},
        {"Album", "../escape.png", "file name \"../escape.png\" is not a plain file name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gallery.save(std::vector<std::uint8_t>{1}, c.album, c.file), c.expected) << c.album << " " << c.file;
    // One check after the loop covers the six cases: a refused name must not create even the root
    // folder.
    EXPECT_FALSE(fs::exists(root_));
}

}  // namespace
