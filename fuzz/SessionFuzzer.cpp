// Session scripts as a careless or hostile user writes them, run against the app in the
// headless host from a fresh start each time. Any outcome but a finished session or a
// ScriptError is a finding. The session's screen is the app's own (hosts/screen): it follows every
// frame, and presses, keys and scrolls go through it. Inputs that would run more than a few
// seconds of frames, start programs (`java opener`) or render are skipped: they test nothing the
// parser decides.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "FuzzWorld.h"
#include "engine/NumberText.h"
#include "engine/Trace.h"
#include "hosts/InProcessScreen.h"
#include "hosts/common/AppEnvironment.h"
#include "hosts/headless/Session.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;

constexpr double frame_budget = 1200;

// Frames the script asks for, at most; commands that cannot run count nothing.
bool worth_running(const std::vector<hosts::headless::Command>& commands) {
    double fps = 60, frames = 0;
    for (const auto& c : commands) {
        const std::string& cmd = c.words[0].text;
        const std::string arg = c.words.size() > 1 ? c.words[1].text : "";
        if (cmd == "screenshot" || (cmd == "java" && arg == "opener")) return false;
        if (cmd == "fps")
            if (auto n = engine::parse_integer(arg); n && *n >= 1 && *n <= 10000) fps = double(*n);
        if (cmd == "frames")
            if (auto n = engine::parse_integer(arg); n && *n > 0) frames += double(*n);
        if (cmd == "advance")
            if (auto s = engine::parse_decimal(arg); s && *s > 0) frames += *s * fps;
        if (frames > frame_budget) return false;
    }
    return true;
}

struct Folders {
    std::string content, streaming, data, gallery;
};

const Folders& folders() {
    static const Folders f = [] {
        Folders f;
        f.content = fuzz::work_dir() + "/content";
        fs::create_directories(f.content);
        fs::create_symlink(fuzz::shipped_scenes(), f.content + "/scenes");
        fs::create_symlink(fuzz::shipped_images(), f.content + "/images");
        f.streaming = fuzz::work_dir() + "/streaming";
        f.data = fuzz::work_dir() + "/data";
        f.gallery = fuzz::work_dir() + "/gallery";
        fs::create_directories(f.streaming);
        return f;
    }();
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<hosts::headless::Command> commands;
    try {
        commands = hosts::headless::parse_session(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const hosts::headless::ScriptError&) {
        return 0;
    }
    if (!worth_running(commands)) return -1;

    const Folders& f = folders();
    // Each input starts as a new process would: class-wide state as at start, empty storage.
    static bool started = false;
    if (started) platform::ScriptRegistry::instance().restore_statics();
    started = true;
    fs::remove_all(f.data);
    fs::remove_all(f.gallery);
    engine::Trace::instance().clear();

    hosts::common::Options options;
    options.headless = true;
    options.content_dir = f.content;
    options.assets_dir = f.streaming;
    options.data_dir = f.data;
    options.gallery_dir = f.gallery;
    hosts::common::AppEnvironment env(options, true);
    env.runtime().launch();
    std::ostringstream out;
    hosts::headless::Session session(env, out, hosts::in_process_screen());
    try {
        session.run(commands);
    } catch (const hosts::headless::ScriptError&) {
    }
    return 0;
}
