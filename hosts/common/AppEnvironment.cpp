#include "hosts/common/AppEnvironment.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/catalog/AppLanguage.h"
#include "engine/Hosting.h"
#include "engine/MainQueue.h"
#include "engine/SceneCheck.h"
#include "engine/Trace.h"
#include "hosts/common/DesktopFolders.h"
#include "hosts/common/InstallLayout.h"
#include "hosts/common/TempFolder.h"
#include "platform/AdSdk.h"
#include "platform/BuildSettings.h"
#include "platform/HandOff.h"
#include "platform/Registry.h"
#include "services/adsim/Flags.h"
#include "services/adsim/Simulator.h"
#include "services/files/FileServices.h"
#include "services/files/RequestGate.h"
#include "services/java/DesktopBridge.h"
#ifdef MODSHELF_HAS_JNI
#include "services/java/DesktopJvm.h"
#endif
#include "services/gallery/DesktopGallery.h"

namespace hosts::common {

namespace fs = std::filesystem;

struct AppEnvironment::Services {
    std::shared_ptr<services::java::DesktopOpener> opener;
    std::unique_ptr<services::adsim::Simulator> ads;
    std::unique_ptr<platform::JavaBridge> java;
    std::unique_ptr<services::gallery::DesktopGallery> gallery;
};

namespace {
std::string make_folder(const std::string& dir, const char* flag) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        throw UsageError(fmt::format("{}: cannot use folder {}: {}", flag, dir, ec ? ec.message() : "not a folder"));
    return fs::absolute(dir).lexically_normal().string();
}

// The desktop's own folder for CHOICE, or the reason there is none.
std::string desktop_folder(const FolderChoice& choice) {
    if (!choice.problem.empty()) throw UsageError(choice.problem);
    return choice.folder;
}

// The Java bridge on the JVM of this process, with the desktop's Java classes from the app's
// java/ folder.
std::unique_ptr<platform::JavaBridge> start_jvm_bridge(const std::string& opener,
                                                       std::function<void(const std::string&)> clipboard) {
#ifdef MODSHELF_HAS_JNI
    services::java::DesktopJvmSettings jvm;
    jvm.class_path = services::java::desktop_class_path(app_files().java_base);
    jvm.opener_command = opener;
    jvm.clipboard = std::move(clipboard);
    try {
        return services::java::start_desktop_jvm(jvm, engine::Trace::instance());
    } catch (const platform::JavaException& e) {
        throw UsageError(fmt::format("--java jvm: {}", e.what()));
    }
#else
    (void)opener;
    (void)clipboard;
    throw UsageError("--java jvm: this build has no JNI backend (no JDK was found when it was configured)");
#endif
}

}  // namespace

AppEnvironment::AppEnvironment(const Options& options, bool headless) {
    const AppFiles installed = app_files();
    folders_.content = options.content_dir.value_or(installed.content);
    if (!fs::is_directory(folders_.content + "/scenes"))
        throw UsageError(fmt::format("no scenes in {} (expected {}/scenes/index.json; --content sets the folder)",
                                     folders_.content, folders_.content));
    folders_.streaming = options.assets_dir.value_or(installed.streaming);
    if (!fs::is_directory(folders_.streaming))
        throw UsageError(fmt::format("--assets: {} is not a folder", folders_.streaming));
    folders_.streaming = fs::absolute(folders_.streaming).lexically_normal().string();
    if (options.data_dir)
        folders_.persistent = make_folder(*options.data_dir, "--data");
    else
        folders_.persistent = headless
                                  ? temp_folder("data")
                                  : make_folder(desktop_folder(data_folder(DesktopEnvironment::current())), "--data");
    if (options.gallery_dir)
        folders_.gallery = make_folder(*options.gallery_dir, "--gallery");
    else
        folders_.gallery =
            headless ? temp_folder("gallery") : desktop_folder(pictures_folder(DesktopEnvironment::current()));

    auto& trace = engine::Trace::instance();
    trace.set_alias(folders_.persistent, "{persistent}");
    trace.set_alias(folders_.streaming, "{assets}");
    trace.set_alias(folders_.gallery, "{gallery}");

    engine::AppInfo info;
    info.language = options.language.value_or(platform::SystemLanguage::English);
    info.platform = options.platform.value_or(platform::RuntimePlatform::Android);
    info.identifier = build_settings::app_id;
    info.streaming_assets = folders_.streaming;
    info.persistent_data = folders_.persistent;
    info.display.insets = options.insets;
    info.display.font_scale = options.font_scale;

    // Every class-wide field still holds its process-start value.
    platform::ScriptRegistry::instance().snapshot_statics();
    engine::SceneLibrary scenes(folders_.content + "/scenes", {folders_.content + "/images"});
    engine::check_scenes(scenes);
    runtime_ = std::make_unique<engine::Runtime>(std::move(info), std::move(scenes));
    runtime_->set_language_rule([] { return std::string(app::language_code()); });
    services_ = std::make_unique<Services>();
    try {
        services_->ads = std::make_unique<services::adsim::Simulator>(
            trace, engine::MainQueue::instance().poster(), services::adsim::parse_ads_flags(options.ads_flags));
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    platform::install_ad_sdk(services_->ads.get());
    services_->gallery = std::make_unique<services::gallery::DesktopGallery>(folders_.gallery, trace);
    platform::install_gallery(services_->gallery.get());
    services::files::install_defaults(trace, engine::MainQueue::instance().poster());
    // Headless sessions never start a desktop program unless told which one. Links and delivered
    // packs go to the same opener.
    const std::string opener = options.opener.value_or(headless ? "" : "xdg-open");
    services_->opener =
        std::make_shared<services::java::DesktopOpener>(opener, [wake = wake_](std::function<void()> work) {
            engine::MainQueue::instance().post(std::move(work));
            if (*wake) (*wake)();
        });
    engine::set_link_opener([opener = services_->opener](const std::string& url) {
        if (std::string error = opener->open(url, platform::HandOffFailure::Kind::Link); !error.empty())
            platform::handoffs::report_failure({platform::HandOffFailure::Kind::Link, url, error});
    });
    auto clipboard = [this](const std::string& text) {
        if (clipboard_) clipboard_(text);
    };
    if (options.java_jvm) {
        services_->java = start_jvm_bridge(opener, clipboard);
    } else {
        services::java::DesktopSettings java;
        java.opener_command = opener;
        java.opener = services_->opener;
        java.clipboard = clipboard;
        auto emulation = std::make_unique<services::java::DesktopBridge>(trace, std::move(java));
        emulation->install_controls();
        services_->java = std::move(emulation);
    }
    platform::install_java_bridge(services_->java.get());
    // The simulator's reports due by a frame's time are queued before that frame drains the queue.
    runtime_->add_frame_start_hook([ads = services_->ads.get()](double time) { ads->advance_to(time); });
    // Headless frames wait for the file requests sent so far, so each completes on the next frame,
    // after the ad SDK's reports of that frame whatever the speed of its transfer, and for the
    // opener's programs started in the last 5 s, so a failure is heard on it too.
    if (headless) {
        if (auto* gate = services::files::request_gate()) gate->hand_over_at_frames(true);
        runtime_->add_frame_start_hook([](double) { services::files::wait_idle(5.0); });
        runtime_->add_frame_start_hook([opener = services_->opener](double) { opener->settle(5.0); });
    }
    // Results held back for their time (a session's `requests latency`) are due by the frame's.
    runtime_->add_frame_start_hook([](double time) {
        if (auto* gate = services::files::request_gate()) gate->advance_to(time);
    });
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
    engine::set_link_opener(nullptr);
    platform::install_ad_sdk(nullptr);
    platform::install_gallery(nullptr);
    platform::install_java_bridge(nullptr);
    services_->java.reset();
    services::files::uninstall_defaults();
}

services::adsim::Simulator* AppEnvironment::ad_simulator() { return services_->ads.get(); }

void AppEnvironment::spend_in_background(double seconds) {
    services::adsim::Simulator& ads = *services_->ads;
    services::files::RequestGate* requests = services::files::request_gate();
    // What came before the app left comes first; then step from one event of either service to
    // the next, so that their reports are queued in the order they come.
    if (requests) requests->spend_in_background(0);
    while (seconds > 0) {
        double step = seconds;
        if (auto next = ads.next_in_background()) step = std::min(step, *next);
        if (auto next = requests ? requests->next_in_background() : std::nullopt) step = std::min(step, *next);
        ads.spend_in_background(step);
        if (requests) requests->spend_in_background(step);
        seconds -= step;
    }
}

}  // namespace hosts::common
