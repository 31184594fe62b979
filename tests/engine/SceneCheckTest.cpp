// The build-time record of validated scenes: what changes its digest, and that changed scene
// data is validated again at start.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TestScene.h"
#include "engine/SceneCheck.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;

// Ships a small scene set with its images into temporary folders, alters one input at a time, and
// watches the digest and the validation react. Validating writes a digest record beside the
// scenes; a later check accepts the scenes when the record matches and otherwise validates them
// again. The empty script type exists only to add a class to the registry.
struct Probe : platform::Script {};

// A scene folder and, apart from it, an image folder, as the app is shipped.
class Shipped {
public:
    Shipped()
        : scenes_(
              {{"main.json", R"({"root": {"name": "M", "children": [{"use": "bar.json", "with": {"n": "Bar"}}]}})"},
               {"bar.json", R"({"root": {"name": "$n", "image": {"sprite": "box.png", "slice": [10, 12, 9, 7]}}})"}},
              {"main.json"}) {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string.
        std::string pattern = (fs::temp_directory_path() / "scene-check-images-XXXXXX").string();
        images_ = mkdtemp(pattern.data());
        write_image("box.png", engine_test::png_header(40, 30));
        write_image("ui/dot.png", engine_test::png_header(4, 4));
    }
    ~Shipped() { fs::remove_all(images_); }

    // Built anew on each call, so a library made before a file was changed is not reused after it.
    engine::SceneLibrary library() const { return engine::SceneLibrary(scenes_.dir(), {images_.string()}); }
    fs::path scene(const std::string& name) const { return fs::path(scenes_.dir()) / name; }
    fs::path image(const std::string& name) const { return images_ / name; }
    // Const because it changes files and not members, which lets tests alter a const Shipped.
    void write_scene(const std::string& name, const std::string& text) const { write(scene(name), text); }
    void write_image(const std::string& name, const std::string& bytes) const { write(image(name), bytes); }

private:
    static void write(const fs::path& path, const std::string& text) {
        // Names such as "ui/dot.png" and "more/extra.json" need a folder that the stream would not
        // create.
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anyone reads it. Binary mode keeps the image bytes unchanged.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    engine_test::TestScenes scenes_;
    fs::path images_;
};

TEST(SceneCheck, EveryInputOfValidationIsInTheDigest) {
    const Shipped base;
    const std::string recorded = engine::scene_digest(base.library());
    {
        // Has its own temporary folders, so equal digests show that absolute paths do not count.
        const Shipped copy;  // other folders, the same files
        EXPECT_EQ(engine::scene_digest(copy.library()), recorded);
    }
    struct Change {
        const char* what;
        std::function<void(const Shipped&)> apply;
    };
    // The registry entry must stay last: a registration outlasts its row, so later rows would
    // differ from the recorded digest even if their own change went unnoticed.
    const Change changes[] = {
        {"a scene file", [](auto& s) { s.write_scene("main.json", R"({"root": {"name": "N"}})"); }},
        {"a template", [](auto& s) { s.write_scene("bar.json", R"({"root": {"name": "$n"}})"); }},
        {"a new file", [](auto& s) { s.write_scene("more/extra.json", "{}"); }},
        {"the size of a sliced image", [](auto& s) { s.write_image("box.png", engine_test::png_header(20, 30)); }},
        {"a new image", [](auto& s) { s.write_image("ui/new.png", engine_test::png_header(4, 4)); }},
        {"a removed image", [](auto& s) { fs::remove(s.image("ui/dot.png")); }},
        {"a moved image", [](auto& s) { fs::rename(s.image("ui/dot.png"), s.image("dot.png")); }},
        {"the script registry",
         [](auto&) {
             // Static, so the registration is made once and is not undone when the lambda returns.
             [[maybe_unused]] static const platform::Registration<Probe> probe("SceneCheckProbe", [](auto&) {});
         }},
    };
    for (const auto& c : changes) {
        // Each row starts from fresh files, so one change cannot hide behind an earlier one.
        const Shipped changed;
        c.apply(changed);
        EXPECT_NE(engine::scene_digest(changed.library()), recorded) << c.what;
    }
}

TEST(SceneCheck, ScenesChangedSinceTheirRecordAreValidatedAgain) {
    const Shipped s;
    engine::validate_and_record(s.library());
    EXPECT_TRUE(fs::exists(s.scene(engine::scene_digest_file)));
    EXPECT_NO_THROW(engine::check_scenes(s.library()));

    // Only the width shrinks, from 40 to 18, so the slice that fitted before no longer leaves a
    // middle. The scene files stay as recorded.
    s.write_image("box.png", engine_test::png_header(18, 30));
    try {
        engine::check_scenes(s.library());
        // Reached only if nothing was thrown. The try block is used because the exact message is
        // checked too.
        ADD_FAILURE() << "the shrunk image passed";
    } catch (const engine::SceneError& e) {
        EXPECT_STREQ(e.what(),
                     "bar.json (used by main.json): /M/Bar: image.slice [10,12,9,7] leaves no middle in \"box.png\" "
                     "(18x30 pixels)");
    }
}

TEST(SceneCheck, ARecordIsTrustedOnlyWhileItMatchesAndIsNeverLeftForBrokenScenes) {
    const Shipped s;
    engine::validate_and_record(s.library());
    // No class called "Nope" is registered, so the template still parses but cannot be built.
    s.write_scene("bar.json", R"({"root": {"name": "$n", "scripts": [{"class": "Nope"}]}})");
    EXPECT_THROW(engine::validate_and_record(s.library()), engine::SceneError);
    // The record from the first, successful validation must be gone, not merely out of date.
    EXPECT_FALSE(fs::exists(s.scene(engine::scene_digest_file)));
    EXPECT_THROW(engine::check_scenes(s.library()), engine::SceneError);

    // What the digest vouches for is not built again: a matching record is all it takes.
    s.write_scene(engine::scene_digest_file, engine::scene_digest(s.library()) + "\n");
    EXPECT_NO_THROW(engine::check_scenes(s.library()));
}

}  // namespace
