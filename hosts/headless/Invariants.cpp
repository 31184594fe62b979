/*
 * Looks for the first broken rule in the running app: the screen first, then the persistent
 * folder, then the gallery. The screen is judged from the live object tree, with the ad simulator
 * consulted only when the main controller has no panel in view. The folders are judged by
 * comparing their files byte for byte with streaming assets. Answers about files are remembered
 * per path in the object, so the saving on repeated checks comes from reusing one instance.
 */
#include "hosts/headless/Invariants.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "hosts/common/DisplayModule.h"
#include "hosts/headless/SceneQuery.h"
#include "services/adsim/Simulator.h"

namespace hosts::headless {

namespace fs = std::filesystem;

namespace {

// Null means the file could not be opened; an empty file gives an empty vector, so it can still
// equal an empty asset.
std::optional<std::vector<char>> bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool draws(const platform::Object& o) {
    return o.image() || o.raw_image() || (o.label() && !o.label()->text().empty());
}

// A file that a write leaves only while it is under way (services/files/SafeWrite.h).
bool temporary(const std::string& name) {
    // A name like "skin.png.tmp-4" matches wherever ".tmp-" stands, but "notes.tmp" matches
    // neither form.
    return (name.starts_with(".modshelf-") && name.ends_with(".tmp")) || name.find(".tmp-") != std::string::npos;
}

}  // namespace

std::optional<Violation> Invariants::check() {
    if (auto v = screen()) return v;
    if (auto v = folder(env_.folders().persistent, false)) return v;
    return folder(env_.folders().gallery, true);
}

std::optional<Violation> Invariants::screen() const {
    platform::Object* root = env_.runtime().scene_root();
    if (!root) return Violation{"screen", "no scene is loaded"};
    const MainController main = main_controller(root);
    // Without a main controller there are no slots to count, so one active object that draws is
    // enough.
    if (!main.script) {
        bool drawn = false;
        walk(*root, [&](platform::Object& o) { drawn = drawn || (o.active_in_hierarchy() && draws(o)); });
        if (!drawn)
            return Violation{"screen", fmt::format("nothing is drawn in scene {}", env_.runtime().scene_index())};
        return std::nullopt;
    }
    const std::vector<int> in_view = panels_in_view(*main.info, main.script);
    if (in_view.size() > 1) {
        std::string shown;
        for (int k : in_view) shown += fmt::format("{}s{}", shown.empty() ? "" : " ", k);
        return Violation{"panels", fmt::format("panels {} are in view together", shown)};
    }
    if (in_view.size() == 1) return std::nullopt;
    const services::adsim::Simulator* sim = env_.ad_simulator();
    const services::adsim::View view = sim ? sim->view() : services::adsim::View{};
    if (view.full_screen == services::adsim::View::FullScreen::None && !view.form)
        return Violation{"screen", "no panel and no full-screen ad or consent form is on screen"};
    return std::nullopt;
}

std::optional<Violation> Invariants::folder(const std::string& root, bool gallery) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return std::nullopt;
    const std::string where = gallery ? "gallery" : "persistent";
    // A successful increment clears ec, so an error left by a test in the body does not end the
    // walk.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        const std::string shown = fs::relative(path, root, ec).string();
        // Tested before the asset lookup, because a temporary file in the data folder with no
        // asset of its name would be skipped there.
        if (temporary(name))
            return Violation{gallery ? "gallery" : "data",
                             fmt::format("{} {}: a temporary file is left", where, shown)};
        // Gallery files are named after their skin; data files by their path in the data folder.
        const fs::path asset = fs::path(env_.folders().streaming) / (gallery ? fs::path(name) : fs::path(shown));
        // A data file with no matching asset is the app's own and is not judged. A gallery file
        // goes on regardless, so that file_problem reports the missing asset.
        if (!gallery && !fs::is_regular_file(asset, ec)) continue;
        if (auto problem = file_problem(path.string(), asset.string(), gallery); !problem.empty())
            return Violation{gallery ? "gallery" : "data", fmt::format("{} {}: {}", where, shown, problem)};
    }
    return std::nullopt;
}

// The remembered answer holds while the file's size and modification time stay the same. The asset
// is not part of that test, so assets are taken as fixed while this object lives.
std::string Invariants::file_problem(const std::string& path, const std::string& asset, bool gallery) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    const std::int64_t modified = fs::last_write_time(path, ec).time_since_epoch().count();
    if (auto it = checked_.find(path);
        it != checked_.end() && it->second.size == size && it->second.modified == modified)
        return it->second.problem;
    Checked& known = checked_[path] = Checked{size, modified, ""};
    const auto have = bytes_of(path);
    const auto want = bytes_of(asset);
    // The order matters: want must be known to exist before its size is printed, and only a file
    // equal to its asset is decoded. A 1000-byte copy of a 4000-byte asset is reported with both
    // sizes, and an unreadable copy as 0 bytes.
    if (!want)
        known.problem = "no streaming asset has its name";
    else if (!have || *have != *want)
        known.problem =
            fmt::format("{} bytes, not a whole copy of its asset ({} bytes)", have ? have->size() : 0, want->size());
    else if (gallery)
        known.problem = hosts::common::display_functions().image_problem(path);
    return known.problem;
}

}  // namespace hosts::headless
