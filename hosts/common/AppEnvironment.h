#pragma once

// Everything a host wires before the app runs: folders, the engine runtime with the scene
// library, and the platform services the app calls. Owns them for the life of the host.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "hosts/common/Options.h"

namespace services::adsim {
class Simulator;
}

namespace hosts::common {

class TempFolder;

struct Folders {
    std::string content;     // scenes/ and images/
    std::string streaming;   // packs and skins
    std::string persistent;  // the app's storage
    std::string gallery;     // gallery root
};

class AppEnvironment {
public:
    // Throws UsageError for bad folders and engine::SceneError for broken scene data.
    AppEnvironment(const Options& options, bool headless);
    ~AppEnvironment();

    engine::Runtime& runtime() { return *runtime_; }
    const Folders& folders() const { return folders_; }
    // The ad SDK simulator installed as the platform's ad SDK.
    services::adsim::Simulator* ad_simulator();
    // Where shared texts go (the desktop's share sheet); none by default.
    void set_clipboard(std::function<void(const std::string&)> clipboard) { clipboard_ = std::move(clipboard); }
    // Ends the host's wait for events when the desktop's opener reports a failure to the main
    // thread (a host that sleeps while idle would not see it until the next input).
    void set_wake(std::function<void()> wake) { *wake_ = std::move(wake); }

    // The app spends `seconds` of the outside world's time in the background, between two frames:
    // game time stands still, while the ad simulator and the file requests live through that
    // time in order. What they report meanwhile waits in the main-thread queue for the first
    // frame back.
    void spend_in_background(double seconds);

private:
    std::string temp_folder(const std::string& what);

    struct Services;
    std::vector<std::unique_ptr<TempFolder>> temp_folders_;  // first made, last gone
    Folders folders_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<Services> services_;
    std::function<void(const std::string&)> clipboard_;
    // Shared with the opener's waiters, which may outlive this object.
    std::shared_ptr<std::function<void()>> wake_ = std::make_shared<std::function<void()>>();
};

}  // namespace hosts::common
