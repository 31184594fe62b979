#pragma once

// A running engine over scenes written for one test, with the real file services, a desktop
// Java bridge whose opener is `true` and fresh class-wide state. Persistent data lives in a
// temporary folder, traced as {persistent}.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/MainQueue.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "platform/Registry.h"
#include "services/files/LocalFileSystem.h"
#include "services/files/RequestPool.h"
#include "services/java/DesktopBridge.h"
#include "tests/files/TestFetch.h"

class InstallEnvironment : public ::testing::Test {
protected:
    // Scene files (name -> JSON text) listed in this order by the index.
    void start(std::map<std::string, std::string> files = {{"empty.json", R"({"root": {"name": "Empty"}})"}},
               std::vector<std::string> scenes = {"empty.json"}) {
        static bool snapshot_taken = false;
        auto& registry = platform::ScriptRegistry::instance();
        if (!snapshot_taken) registry.snapshot_statics();
        snapshot_taken = true;
        registry.restore_statics();

        dir =
            std::filesystem::temp_directory_path() / ("modshelf_install_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(data());
        std::string index = R"({"scenes": [)";
        for (std::size_t i = 0; i < scenes.size(); ++i) index += (i ? ", \"" : "\"") + scenes[i] + "\"";
        std::ofstream(dir / "scenes" / "index.json") << index << "]}";
        for (const auto& [name, text] : files) std::ofstream(dir / "scenes" / name) << text;

        services::java::DesktopSettings settings;
        settings.opener_command = "true";
        bridge = std::make_unique<services::java::DesktopBridge>(engine::Trace::instance(), settings);
        platform::install_java_bridge(bridge.get());
        platform::install_file_system(&files_);
        platform::install_file_request_backend(&pool_);

        engine::AppInfo info;
        info.persistent_data = data().string();
        info.streaming_assets = (dir / "streaming").string();
        runtime = std::make_unique<engine::Runtime>(info, engine::SceneLibrary((dir / "scenes").string(), {}));
        engine::Trace::instance().set_alias(data().string(), "{persistent}");
        runtime->launch();
        engine::MainQueue::instance().drain();
        engine::Trace::instance().clear();
    }

    void TearDown() override {
        runtime.reset();
        platform::install_file_request_backend(nullptr);
        bridge.reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path data() const { return dir / "data"; }
    const std::vector<std::string>& trace() const { return engine::Trace::instance().lines(); }

    // Runs frames (1/60 s) until `done` holds, at most ten seconds of real waiting.
    template <class Pred>
    void run_until(Pred done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            engine::MainQueue::instance().wait(0.01);
            runtime->run_frame(1.0 / 60);
        }
    }

    // Lets every request sent so far finish, then runs two frames.
    void settle() {
        ASSERT_TRUE(pool_.wait_idle(10.0));
        runtime->run_frame(1.0 / 60);
        runtime->run_frame(1.0 / 60);
    }

    std::filesystem::path dir;
    std::unique_ptr<services::java::DesktopBridge> bridge;
    std::unique_ptr<engine::Runtime> runtime;

private:
    services::files::LocalFileSystem files_{engine::Trace::instance()};
    services::files::RequestPool pool_{engine::Trace::instance(), engine::MainQueue::instance().poster(), 2,
                                       test_support::fetcher(test_support::quick_limits())};
};
