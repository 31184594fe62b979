#pragma once

// Command-line flags of the modshelf executable, shared by every host.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/ScreenShape.h"
#include "platform/Engine.h"

namespace hosts::common {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string script;                        // file or "-"
    std::optional<std::uint64_t> monkey_seed;  // --monkey: a random session of this seed
    long long monkey_actions = 2000;           // its length in steps
    bool monkey_every_settle = false;          // --monkey-screenshots every-settle
    bool trace = false;
    std::optional<platform::SystemLanguage> language;
    std::optional<platform::RuntimePlatform> platform;
    std::optional<std::string> data_dir;
    std::optional<std::string> gallery_dir;
    std::optional<std::string> assets_dir;                           // streaming assets
    std::optional<std::string> content_dir;                          // scenes and images
    std::optional<std::string> opener;                               // command that opens content
    bool java_jvm = false;                                           // --java jvm: the Java bridge on a real JVM
    engine::Insets insets;                                           // --insets T,B,L,R: the safe area's insets, pixels
    float font_scale = 1;                                            // --font-scale F: the player's text size
    std::vector<std::pair<std::string, std::string>> ads_flags;      // --ads-NAME VALUE
    std::vector<std::pair<std::string, std::string>> desktop_flags;  // flags only the desktop host reads
};

// Throws UsageError with a message that says what was expected.
Options parse_options(const std::vector<std::string>& args);
std::string usage();
// "modshelf VERSION" and the build settings that differ from their defaults.
std::string version();

}  // namespace hosts::common
