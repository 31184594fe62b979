#include "hosts/headless/monkey/Chooser.h"

#include <fmt/format.h>

#include "engine/ObjectPath.h"
#include "hosts/headless/SceneQuery.h"

namespace hosts::headless::monkey {

namespace {

const std::vector<std::string> platforms = {"Android",       "Android",     "Android",       "Android",     "Android",
                                            "WindowsEditor", "LinuxPlayer", "WindowsPlayer", "IPhonePlayer"};
const std::vector<std::string> languages = {"English", "Russian", "Spanish",   "Portuguese", "Arabic",
                                            "French",  "German",  "Ukrainian", "Chinese",    "Unknown"};
const std::vector<std::string> ad_types = {"3", "4", "128"};

// Seconds as a session line writes them: at most three decimals, no trailing zeros.
std::string seconds(double s) {
    std::string text = fmt::format("{:.3f}", s);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Shown objects of the loaded scene that `keep` accepts, by their path (only those the path
// finds again: a sibling of the same name earlier would take its taps).
template <class Keep>
std::vector<std::string> shown_paths(const Run& run, Keep keep) {
    std::vector<std::string> paths;
    platform::Object* root = run.runtime().scene_root();
    if (!root) return paths;
    walk(*root, [&](platform::Object& o) {
        if (!o.active_in_hierarchy() || !keep(o)) return;
        const std::string path = o.path();
        if (engine::find_by_path(*root, path) == &o) paths.push_back(path);
    });
    return paths;
}

bool scrolls(const platform::Object& o) {
    static const auto* info = platform::ScriptRegistry::instance().find("ScrollImage");
    for (const auto& s : o.scripts())
        if (info && info->is_instance(*s)) return true;
    return false;
}

}  // namespace

Chooser::Chooser(std::uint64_t seed, std::string screenshot_file, bool every_settle)
    : random_(seed), screenshot_file_(std::move(screenshot_file)), every_settle_(every_settle) {}

std::vector<Step> Chooser::setup() {
    std::vector<std::string> lines;
    const std::vector<std::string> rates = {"30", "60", "60", "60", "120"};
    lines.push_back("fps " + random_.pick(rates));
    lines.push_back("platform " + random_.pick(platforms));
    lines.push_back("language " + random_.pick(languages));
    // Consent: mostly answered, sometimes a form to show, sometimes a failed request; now and
    // then no form can be built or it fails to load.
    const std::vector<std::string> answers = {"FALSE", "FALSE", "UNKNOWN", "TRUE", "TRUE"};
    lines.push_back("ads consent " + random_.pick(answers));
    if (random_.chance(0.1))
        lines.push_back("ads consent-fail 2 \"no network\"");
    else if (random_.chance(0.05))
        lines.push_back("ads consent-fail bare");
    if (random_.chance(0.05))
        lines.push_back("ads form none");
    else if (random_.chance(0.05))
        lines.push_back("ads form error \"form unavailable\"");
    const std::vector<std::string> users = {"finish", "finish", "skip", "manual", "manual"};
    lines.push_back("ads user " + random_.pick(users));
    for (const auto& type : ad_types)
        if (random_.chance(0.2)) lines.push_back(fmt::format("ads fill {} off", type));
    if (random_.chance(0.3)) lines.push_back("ads precache on");
    for (int i = 0; i < 3; ++i)
        if (random_.chance(0.4)) lines.push_back(ad_world().lines.front());
    std::vector<Step> steps;
    for (auto& line : lines) steps.push_back(Step{"setting", {std::move(line)}});
    return steps;
}

void Chooser::note(const Run& run) {
    settled_ = true;
    const std::string screen = run.screen();
    ++visits_[screen];
    if (pressed_.empty()) return;
    leads_to_[pressed_] = screen;
    leads_to_[pressed_.substr(pressed_.rfind('/') + 1)] = screen;
}

Step Chooser::next(const Run& run) {
    pressed_.clear();
    if (every_settle_ && settled_ && !screenshot_file_.empty()) {
        settled_ = false;
        return Step{"screenshot", {"screenshot " + session_word(screenshot_file_)}};
    }
    if (run.covered()) {
        // Under a full-screen ad or the consent form the player can only answer it or wait.
        switch (random_.weighted({0.5, 0.35, 0.1, 0.05})) {
            case 0:
                return with_wait("wait", {});
            case 1:
                return on_ad(run);
            case 2:
                return ad_world();
            default:
                return keys();
        }
    }
    const double shots = screenshot_file_.empty() || every_settle_ ? 0 : 0.01;
    // The screen's changes take their share from the waits: a seed makes the steps it made before
    // they came, up to its first change of the screen.
    switch (random_.weighted({0.55, 0.12, 0.08, 0.03, 0.05, 0.01, shots, 0.01, 0.14, 0.04})) {
        case 0:
            return press(run);
        case 1:
            return with_wait("back", {"key back"});
        case 2:
            return drag(run);
        case 3:
            return with_wait("tap", {"tap"});
        case 4:
            return ad_world();
        case 5:
            return Step{"setting", {"language " + random_.pick(languages)}};
        case 6:
            return Step{"screenshot", {"screenshot " + session_word(screenshot_file_)}};
        case 7:
            return screen();
        case 8:
            return with_wait("wait", {});
        default:
            return keys();
    }
}

Step Chooser::keys() {
    // A player at a keyboard: the focus moved a few times, now and then a control used.
    const std::vector<std::string> moves = {"tab", "tab", "tab", "shift-tab", "left", "right", "up", "down"};
    std::vector<std::string> lines;
    const std::size_t count = 1 + random_.below(4);
    for (std::size_t i = 0; i < count; ++i) lines.push_back("key " + random_.pick(moves));
    if (random_.chance(0.5)) lines.push_back(random_.chance(0.8) ? "key enter" : "key space");
    return with_wait("key", std::move(lines));
}

Step Chooser::press(const Run& run) {
    // The buttons a finger can reach: by the screen's hit test, as a tap in the window goes.
    const auto buttons =
        shown_paths(run, [&](platform::Object& o) { return o.button() != nullptr && run.tappable(o); });
    if (buttons.empty()) return with_wait("wait", {});
    // A curious player: a button that led to a screen seen less often comes first, and one not
    // tried yet is judged by the buttons of its name elsewhere ("Next" leads on, "Home" back to
    // the much seen main list); so the walk goes down the long roads (the install screens) and
    // not only round the main list.
    std::vector<double> weights;
    for (const auto& b : buttons) {
        auto led = leads_to_.find(b);
        if (led == leads_to_.end()) led = leads_to_.find(b.substr(b.rfind('/') + 1));
        weights.push_back(led == leads_to_.end() ? 1.0 : 1.0 / (1.0 + visits_[led->second]));
    }
    pressed_ = buttons[random_.weighted(weights)];
    return with_wait("press", {"press " + session_word(pressed_)});
}

Step Chooser::drag(const Run& run) {
    auto targets = shown_paths(run, scrolls);
    if (targets.empty() || random_.chance(0.2))
        targets = shown_paths(run, [](const platform::Object& o) { return !o.scripts().empty(); });
    if (targets.empty()) return with_wait("wait", {});
    const std::string target = session_word(random_.pick(targets));
    std::vector<std::string> lines;
    const std::size_t moves = 1 + random_.below(5);
    for (std::size_t i = 0; i < moves; ++i) {
        // One draw after the other: the order of a call's arguments is the compiler's.
        const int dx = int(random_.between(-300, 300));
        const int dy = int(random_.between(-80, 80));
        lines.push_back(fmt::format("drag {} {} {}", target, dx, dy));
    }
    return with_wait("drag", std::move(lines));
}

Step Chooser::on_ad(const Run& run) {
    const services::adsim::View v = run.view();
    using FullScreen = services::adsim::View::FullScreen;
    if (v.form)
        return with_wait("ad",
                         {random_.chance(0.6) ? "ads form-close PERSONALIZED" : "ads form-close NON_PERSONALIZED"});
    // The back key on an ad does what its close button does, as in the window.
    const std::string kind = random_.chance(0.3) ? "back" : "ad";
    if (v.full_screen == FullScreen::Interstitial) return with_wait(kind, {"ads close-interstitial"});
    if (v.full_screen == FullScreen::RewardedVideo)
        return with_wait(kind, {v.video_remaining > 0 ? "ads skip-video" : "ads finish-video"});
    return with_wait("wait", {});
}

Step Chooser::ad_world() {
    switch (random_.below(4)) {
        case 0: {
            const std::string& type = random_.pick(ad_types);
            return Step{"ad", {fmt::format("ads fill {} {}", type, random_.chance(0.7) ? "on" : "off")}};
        }
        case 1: {
            const std::vector<std::string> users = {"finish", "skip", "manual"};
            return Step{"ad", {"ads user " + random_.pick(users)}};
        }
        case 2:
            return Step{"ad", {random_.chance(0.5) ? "ads precache on" : "ads precache off"}};
        default: {
            // Readiness: how soon loads arrive, how long ads stay up.
            const std::vector<std::pair<std::string, double>> delays = {
                {"load", 20},      {"interstitial", 10}, {"video", 30}, {"skip", 10},
                {"form-view", 10}, {"consent", 3},       {"form", 3}};
            const auto& [name, most] = random_.pick(delays);
            const double s = random_.chance(0.1) ? 0 : random_.between(0, most);
            return Step{"ad", {fmt::format("ads delay {} {}", name, seconds(s))}};
        }
    }
}

Step Chooser::screen() {
    struct Shape {
        int width, height;
        const char* density;
        int top, bottom;  // insets: status bar or cut-out, navigation or gesture bar
    };
    // Phones upright and turned, a tablet, as the look checks have them.
    static const std::vector<Shape> shapes = {
        {720, 1280, "2", 0, 0},       {1080, 1920, "3", 0, 0},   {1080, 2400, "2.625", 63, 126},
        {1440, 3200, "3.5", 140, 56}, {1600, 2560, "2", 48, 96}, {2400, 1080, "2.625", 0, 0},
        {1920, 1080, "3", 0, 0},
    };
    // The player's text size, as a phone's settings offer it.
    static const std::vector<std::string> text_sizes = {"0.85", "1", "1.15", "1.3", "1.5", "1.8", "2"};
    switch (random_.weighted({0.5, 0.2, 0.3})) {
        case 0: {
            const Shape& s = random_.pick(shapes);
            return Step{"screen",
                        {fmt::format("display {} {} {}", s.width, s.height, s.density),
                         fmt::format("insets {} {} 0 0", s.top, s.bottom)}};
        }
        case 1: {
            // A window resized by hand: any size, its density from its short side.
            const int w = int(random_.between(360, 1600));
            const int h = int(random_.between(480, 3200));
            return Step{"screen", {fmt::format("display {} {}", w, h), "insets 0 0 0 0"}};
        }
        default:
            return Step{"screen", {"font-scale " + random_.pick(text_sizes)}};
    }
}

std::string Chooser::wait() {
    // Mostly a moment, often a few seconds, sometimes long enough for the ads to come and go.
    switch (random_.weighted({0.30, 0.35, 0.24, 0.10, 0.01})) {
        case 0:
            return random_.chance(0.5) ? fmt::format("frames {}", 1 + random_.below(3))
                                       : "advance " + seconds(random_.between(0.001, 0.05));
        case 1:
            return "advance " + seconds(random_.between(0.05, 1));
        case 2:
            return "advance " + seconds(random_.between(1, 10));
        case 3:
            return "advance " + seconds(random_.between(10, 40));
        default:
            return "advance " + seconds(random_.between(40, 400));
    }
}

Step Chooser::with_wait(std::string kind, std::vector<std::string> lines) {
    lines.push_back(wait());
    return Step{std::move(kind), std::move(lines)};
}

}  // namespace hosts::headless::monkey
