#pragma once

// A running engine for the catalogue's tests: the platform API answers from its AppInfo.
// Its scene library is a one-scene index in a temporary folder; no scene is ever built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Runtime.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("modshelf_catalog_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "index.json") << R"({"scenes": ["unused.json"]})";
        runtime_ = std::make_unique<engine::Runtime>(engine::AppInfo{}, engine::SceneLibrary(dir_.string(), {}));
    }
    void TearDown() override {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    void set_language(platform::SystemLanguage language) { runtime_->info().language = language; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
};
