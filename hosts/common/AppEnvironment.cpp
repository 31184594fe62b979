#include "hosts/common/AppEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>

#include "app/catalog/AppLanguage.h"
#include "app/platform/AdSdk.h"
#include "app/platform/BuildSettings.h"
#include "app/platform/Registry.h"
#include "engine/SceneCheck.h"
#include "hosts/common/TempFolder.h"
#include "services/adsim/Flags.h"
#include "services/adsim/Simulator.h"
#include "services/files/FileServices.h"
#include "services/java/DesktopBridge.h"
#include "services/common/Trace.h"
#include "services/gallery/DesktopGallery.h"

namespace hosts {

namespace fs = std::filesystem;

struct AppEnvironment::Services {
    std::unique_ptr<adsim::Simulator> ads;
    std::unique_ptr<services::java::DesktopBridge> java;
    std::unique_ptr<services::DesktopGallery> gallery;
};

std::string executable_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path().string() : exe.parent_path().string();
}

namespace {
std::string env_or(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string home() { return env_or("HOME", "/tmp"); }

std::string make_folder(const std::string& dir, const char* flag) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        throw UsageError(fmt::format("{}: cannot use folder {}: {}", flag, dir, ec ? ec.message() : "not a folder"));
    return fs::absolute(dir).lexically_normal().string();
}

// $XDG_PICTURES_DIR when it is an absolute path, ~/Pictures otherwise.
std::string desktop_gallery_root() {
    try {
        return services::gallery_root_from_environment();
    } catch (const std::runtime_error& e) {
        throw UsageError(e.what());
    }
}

}  // namespace

AppEnvironment::AppEnvironment(const Options& options, bool headless) {
    const std::string exe_dir = executable_dir();
    folders_.content = options.content_dir.value_or(exe_dir + "/assets");
    if (!fs::is_directory(folders_.content + "/scenes"))
        throw UsageError(fmt::format("no scenes in {} (expected {}/scenes/index.json; --content sets the folder)",
                                     folders_.content, folders_.content));
    folders_.streaming = options.assets_dir.value_or(exe_dir + "/assets/streaming");
    if (!fs::is_directory(folders_.streaming))
        throw UsageError(fmt::format("--assets: {} is not a folder", folders_.streaming));
    folders_.streaming = fs::absolute(folders_.streaming).lexically_normal().string();
    if (options.data_dir)
        folders_.persistent = make_folder(*options.data_dir, "--data");
    else
        folders_.persistent = headless ? temp_folder("data")
                                       : make_folder(env_or("XDG_DATA_HOME", home() + "/.local/share") + "/modshelf", "--data");
    if (options.gallery_dir)
        folders_.gallery = make_folder(*options.gallery_dir, "--gallery");
    else
        folders_.gallery = headless ? temp_folder("gallery") : desktop_gallery_root();

    auto& trace = services::Trace::instance();
    trace.set_alias(folders_.persistent, "{persistent}");
    trace.set_alias(folders_.streaming, "{assets}");
    trace.set_alias(folders_.gallery, "{gallery}");

    engine::AppInfo info;
    info.language = options.language.value_or(platform::SystemLanguage::English);
    info.platform = options.platform.value_or(platform::RuntimePlatform::Android);
    info.identifier = build_settings::app_id;
    info.streaming_assets = folders_.streaming;
    info.persistent_data = folders_.persistent;

    // Every class-wide field still holds its process-start value.
    platform::ScriptRegistry::instance().snapshot_statics();
    engine::SceneLibrary scenes(folders_.content + "/scenes", {folders_.content + "/images"});
    engine::check_scenes(scenes);
    runtime_ = std::make_unique<engine::Runtime>(std::move(info), std::move(scenes));
    runtime_->set_language_rule([] { return std::string(language_code()); });
    services_ = std::make_unique<Services>();
    try {
        services_->ads = std::make_unique<adsim::Simulator>(adsim::parse_ads_flags(options.ads_flags));
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    platform::install_ad_sdk(services_->ads.get());
    services_->gallery = std::make_unique<services::DesktopGallery>(folders_.gallery);
    platform::install_gallery(services_->gallery.get());
    services::files::install_defaults();
    services::java::DesktopSettings java;
    // Headless sessions never start a desktop program unless told which one.
    java.opener_command = options.opener.value_or(headless ? "" : "xdg-open");
    java.clipboard = [this](const std::string& text) {
        if (clipboard_) clipboard_(text);
    };
    services_->java = std::make_unique<services::java::DesktopBridge>(std::move(java));
    services_->java->install_controls();
    platform::install_java_bridge(services_->java.get());
    // The simulator's reports due by a frame's time are queued before that frame drains the queue.
    runtime_->add_frame_start_hook([ads = services_->ads.get()](double time) { ads->advance_to(time); });
    // Headless frames wait for the file requests sent so far, so each completes on the next frame.
    if (headless) runtime_->add_frame_start_hook([](double) { services::files::wait_idle(5.0); });
    // Each line as it happens, also when standard output is a pipe.
    if (options.trace) trace.subscribe([](const std::string& line) { std::cout << line << std::endl; });
}

// Headless sessions start from an empty storage of their own unless told otherwise; it goes
// when the environment does.
std::string AppEnvironment::temp_folder(const std::string& what) {
    temp_folders_.push_back(std::make_unique<TempFolder>(what));
    return temp_folders_.back()->path();
}

AppEnvironment::~AppEnvironment() {
    // The app's objects go first: they still talk to the services while being destroyed.
    runtime_.reset();
    platform::install_ad_sdk(nullptr);
    platform::install_gallery(nullptr);
    platform::install_java_bridge(nullptr);
    services_->java.reset();
    services::files::uninstall_defaults();
}

adsim::Simulator* AppEnvironment::ad_simulator() { return services_->ads.get(); }

}  // namespace hosts
