// Checks the look of every screen a session shows, in one language, on one screen shape (its
// size, density, insets and text size, from the table below): the session's screenshots are drawn
// (and saved, with --shots), and for each one every text's contrast against what is behind it is
// measured and the layout rules are checked. A screen laid out right to left is drawn left to
// right too, with the same texts, and must be its mirror image.
//
//   modshelf_look_check --shape NAME [--shots DIR] --script SESSION [--script MORE] [modshelf options]
//   modshelf_look_check --shape NAME --monkey SEED [--monkey-actions N] [modshelf options]
//     (the monkey's walk, each screen it settles on checked)
//   modshelf_look_check --list-shapes
//
// Exits 0 when every screen passes, 1 naming each fault, 2 for bad arguments or data.

#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "engine/ObjectPath.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "hosts/InProcessScreen.h"
#include "hosts/common/AppEnvironment.h"
#include "hosts/common/DisplayModule.h"
#include "hosts/common/Options.h"
#include "hosts/headless/Session.h"
#include "hosts/headless/monkey/Monkey.h"
#include "hosts/render/AccessibleScreen.h"
#include "hosts/render/ImageDecode.h"
#include "hosts/render/Offscreen.h"
#include "hosts/render/ScreenLayout.h"
#include "hosts/render/SharedDrawing.h"
#include "hosts/screen/HeadlessScreen.h"
#include "tests/look/Contrast.h"
#include "tests/look/LayoutRules.h"
#include "tests/look/MirrorCheck.h"
#include "tests/look/ShotFile.h"

namespace fs = std::filesystem;
using namespace hosts::render;
using namespace look;

namespace {

// The screens players hold: phones of 16:9 and 20:9 with and without system bars over the app, a
// camera cut-out, a tablet held either way, larger text on one of them, and a landscape window.
struct Shape {
    // Matched exactly by --shape, and also used as the script name of the setup commands.
    const char* name;
    int width, height;
    // Pixels per dp.
    float density;
    // In pixels, top and bottom first: a 24 dp bar at density 2.625 is 63.
    engine::Insets insets;
    float font_scale = 1;
};
const Shape shapes[] = {
    {"720x1280", 720, 1280, 2.0f, {}},
    {"1080x1920", 1080, 1920, 3.0f, {}},
    {"1080x2400-bars", 1080, 2400, 2.625f, {63, 126, 0, 0}},  // 24 dp status bar, 48 dp buttons
    {"1080x2400-text1.3", 1080, 2400, 2.625f, {63, 126, 0, 0}, 1.3f},
    {"1080x2400-text2", 1080, 2400, 2.625f, {63, 126, 0, 0}, 2.0f},
    {"1440x3200-cutout", 1440, 3200, 3.5f, {140, 56, 0, 0}},  // cut-out, gesture bar
    {"1600x2560-tablet", 1600, 2560, 2.0f, {48, 96, 0, 0}},
    {"2560x1600-tablet", 2560, 1600, 2.0f, {48, 96, 0, 0}},  // a 10-inch tablet held landscape
    {"1000x600", 1000, 600, 450.0f / 411.4286f, {}},         // a landscape window, at the window's density
};

// Points into the static table, so the result stays valid for the whole run; null for an unknown
// name.
const Shape* shape_named(const std::string& name) {
    for (const Shape& s : shapes)
        if (name == s.name) return &s;
    return nullptr;
}

// A running minimum. The start value is above any real measurement, and `where` stays empty until
// one arrives, which is how finish() knows that no focus ring was drawn.
struct Lowest {
    double value = 1e9;
    std::string where;
};

class Checker {
public:
    Checker(std::string shots, const Shape& shape) : shots_(std::move(shots)), shape_(shape), screen_(shared_fonts()) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        fit(shape.width, shape.height);
    }
    ~Checker() { release(); }

    // A walk of the monkey changes the display now and then (the phone turned, another shape, a
    // window resized): the checker draws at the display's size then, where a session's fixed
    // shape may not change.
    void follow_the_display() { follow_display_ = true; }

    std::string shot(engine::Runtime& rt, const std::string& file) {
        platform::Object* root = rt.scene_root();
        if (!root || !screen_.update(rt)) return "no scene is loaded";
        const engine::Display& d = rt.info().display;
        if (d.width != surface_->w || d.height != surface_->h) {
            if (!follow_display_)
                return fmt::format("the session changed the display to {}x{}; the shape is {}x{}", d.width, d.height,
                                   surface_->w, surface_->h);
            fit(d.width, d.height);
        }
        const engine::Layout& layout = screen_.layout();
        Passes passes;
        passes.width = surface_->w;
        passes.height = surface_->h;
        std::vector<DrawnText> texts;
        std::vector<DrawnPicture> pictures;
        const std::optional<FocusRing> focus = hosts::screen::HeadlessScreen::current()->focus_ring();
        for (TextFill fill : {TextFill::Normal, TextFill::Hidden, TextFill::White, TextFill::Black, TextFill::Bare}) {
            scene_->set_text_fill(fill);
            scene_->draw_scene(*root, layout, surface_->w, surface_->h);
            draw_ads(*scene_, screen_);
            if (focus) scene_->focus_ring(focus->bounds, focus->corner_radius);
            SDL_RenderPresent(renderer_);
            auto* px = static_cast<std::uint32_t*>(surface_->pixels);
            std::vector<std::uint32_t> pixels(px, px + std::size_t(surface_->w) * std::size_t(surface_->h));
            if (fill == TextFill::Normal) {
                texts = scene_->drawn_texts();
                pictures = scene_->drawn_pictures();
                if (!shots_.empty()) {
                    fs::create_directories(shots_);
                    if (std::string error = write_shot(*surface_, (fs::path(shots_) / file).string()); !error.empty())
                        return error;
                }
                for (const auto& p : scene_->problems()) fault(file, p);
                for (const auto& f : edge_faults(pixels, surface_->w, surface_->h)) fault(file, f);
            }
            (fill == TextFill::Normal   ? passes.shown
             : fill == TextFill::Hidden ? passes.hidden
             : fill == TextFill::White  ? passes.white
             : fill == TextFill::Black  ? passes.black
                                        : passes.bare) = std::move(pixels);
        }
        scene_->set_text_fill(TextFill::Normal);

        if (focus) {
            const double ring = focus_ring_contrast(passes, focus->bounds, layout.scale(), focus->corner_radius);
            if (!ring_follows_corners(passes, focus->bounds, layout.scale(), focus->corner_radius))
                fault(file, fmt::format("the focus ring has square corners around a control rounded by {:.0f} units",
                                        focus->corner_radius));
            if (ring < lowest_ring_.value) lowest_ring_ = {ring, file};
            if (ring < 3.0)
                fault(file,
                      fmt::format("the focus ring has a contrast of {:.2f}:1 with what is around it, below 3:1", ring));
        }
        check_names(*root, file);
        for (const DrawnText& t : texts)
            for (const std::string& style : digit_styles(t.text))
                digits_.emplace(style, fmt::format("{} \"{}\" on {}", t.name, t.text, file));
        for (const TextContrast& c : measure(passes, texts, layout.scale())) {
            const DrawnText& t = *c.text;
            // On a busy picture the outline is not enough: the text needs a plate or a scrim.
            const double ratio = c.busy ? std::min(c.ratio, c.bare_ratio) : c.ratio;
            if (ratio < lowest_contrast_.value)
                lowest_contrast_ = {ratio, fmt::format("{} \"{}\" on {}", t.name, t.text, file)};
            ++measured_;
            if (c.ratio < c.required)
                fault(file, fmt::format("{}: \"{}\" has a contrast of {:.2f}:1, below {:.1f}:1", t.name, t.text,
                                        c.ratio, c.required));
            else if (c.busy && c.bare_ratio < c.required)
                fault(file, fmt::format("{}: \"{}\" lies on a busy picture with a contrast of {:.2f}:1 to it, below "
                                        "{:.1f}:1: it needs a plate or a scrim",
                                        t.name, t.text, c.bare_ratio, c.required));
        }
        for (const std::string& f :
             layout_faults(DrawnScreen{*root, layout, texts, pictures, screen_.ads()}, shared_fonts()))
            fault(file, f);
        note_targets(*root, layout, ad_pieces(screen_.ads()), file);
        // Under a full-screen ad the scene is not seen, left to right or right to left.
        const bool covered = screen_.ads().covers_scene();
        if (layout.input().rtl && !covered)
            check_mirror(rt, *root, DrawnRecord{pictures, texts, passes.shown, surface_->w, surface_->h, &layout},
                         file);
        ++screens_;
        return "";
    }

    // What the ads show now, for telling one settle's screen from another's.
    std::string ads_state() const {
        if (!ads_) return "";
        const services::adsim::View v = ads_->view();
        return fmt::format("{} {} {} {} {}", int(v.full_screen), v.video_remaining > 0, v.banner, v.banner_view,
                           v.form);
    }

    // The simulator whose ads the screens show (the running session's).
    void use_ads(services::adsim::Simulator* ads) {
        screen_.set_ads(nullptr);
        ads_.reset();
        if (ads) screen_.set_ads(&ads_.emplace(*ads));
    }

    int finish(const std::string& language, int session_status) {
        std::cout << fmt::format(
            "look: {} {}: {} screens, {} texts measured, lowest contrast {:.2f}:1 ({}), "
            "smallest touch target {:.0f} dp ({}), {} controls named, focus ring {}\n",
            shape_.name, language, screens_, measured_, lowest_contrast_.value, lowest_contrast_.where,
            smallest_target_.value, smallest_target_.where, controls_named_,
            lowest_ring_.where.empty()
                ? std::string("not drawn")
                : fmt::format("{:.2f}:1 at the lowest ({})", lowest_ring_.value, lowest_ring_.where));
        // One digit style for the language, on every screen.
        if (digits_.size() > 1)
            for (const auto& [style, where] : digits_)
                faults_.push_back(fmt::format("digits in more than one style: {} in {}", style, where));
        for (const auto& f : faults_) std::cout << "look: " << shape_.name << " " << language << ": " << f << '\n';
        if (session_status != 0) return session_status;
        return faults_.empty() ? 0 : 1;
    }

private:
    void fit(int width, int height) {
        release();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        scene_ = std::make_unique<SceneRenderer>(renderer_, shared_fonts(), [](const std::string& name) {
            auto* runtime = engine::Runtime::current();
            return runtime ? runtime->scenes().find_image(name) : std::string();
        });
        scene_->set_recording(true);
    }
    void release() {
        scene_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }

    void fault(const std::string& file, const std::string& what) { faults_.push_back(file + ": " + what); }

    // Every control a screen reader reaches has a name.
    void check_names(platform::Object& root, const std::string& file) {
        std::function<void(const engine::AccessibleNode&)> walk = [&](const engine::AccessibleNode& n) {
            if (n.focusable) {
                ++controls_named_;
                if (n.name.empty()) {
                    const platform::Object* o = object_of(root, n.id);
                    fault(file, fmt::format("{}: a control without a name for a screen reader",
                                            o ? o->path() : fmt::format("control at {},{}", n.bounds.x, n.bounds.y)));
                }
            }
            for (const auto& c : n.children) walk(c);
        };
        walk(hosts::screen::HeadlessScreen::current()->accessibility().root);
    }

    // The smallest side of a touch target on the screen, in dp.
    void note_targets(platform::Object& root, const engine::Layout& layout, const std::vector<AdPiece>& ads,
                      const std::string& file) {
        auto note = [&](const std::string& name, const engine::CanvasRect& r) {
            const float dp = std::min(r.w, r.h) * layout.scale() / layout.input().screen.density;
            if (dp < smallest_target_.value) smallest_target_ = {dp, fmt::format("{} on {}", name, file)};
        };
        for (const auto& ad : ads)
            if (ad.kind == AdPiece::Kind::Control) note(ad.name, ad.rect);
        if (screen_.ads().covers_scene()) return;
        std::function<void(platform::Object&)> walk = [&](platform::Object& o) {
            if (!o.active_self()) return;
            if (const engine::LayoutBox* b = layout.box(o); b && o.button() && b->visible().h > 0)
                note(o.path(), b->rect);
            for (auto& c : o.children()) walk(*c);
        };
        walk(root);
    }

    // The same screen, with the same texts, laid out left to right and drawn without the ads
    // (which lay themselves out by language): the right-to-left draw must be its mirror image.
    void check_mirror(engine::Runtime& rt, platform::Object& root, DrawnRecord rtl, const std::string& file) {
        engine::LayoutInput input = screen_.layout().input();
        input.rtl = false;
        ltr_layout_.update(root, rt.scene_loads(), rt.visible_changes(), input, screen_.measure());
        scene_->draw_scene(root, ltr_layout_, surface_->w, surface_->h);
        SDL_RenderPresent(renderer_);
        auto* px = static_cast<std::uint32_t*>(surface_->pixels);
        DrawnRecord ltr{scene_->drawn_pictures(),
                        scene_->drawn_texts(),
                        std::vector<std::uint32_t>(px, px + std::size_t(surface_->w) * std::size_t(surface_->h)),
                        surface_->w,
                        surface_->h,
                        &ltr_layout_};
        std::erase_if(rtl.texts, is_ad_text);
        std::erase_if(rtl.pictures, [](const DrawnPicture& p) { return p.name.rfind("/Ads/", 0) == 0; });
        for (const auto& f : mirror_faults(root, ltr, rtl)) fault(file, "mirror: " + f);
    }

    std::string shots_;
    const Shape& shape_;
    std::optional<SimulatorAds> ads_;
    ScreenLayout screen_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    bool follow_display_ = false;
    std::vector<std::string> faults_;
    Lowest lowest_contrast_, smallest_target_, lowest_ring_;
    int screens_ = 0, measured_ = 0, controls_named_ = 0;
    engine::Layout ltr_layout_;
    std::map<std::string, std::string> digits_;  // each digit style seen, and where first
};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw hosts::common::UsageError("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What of a screen a settle can change without changing its name: the ads on it, a toast, the
// layout's scroll positions are left out (they change nothing the rules look at but clipping).
std::string screen_state(engine::Runtime& rt) {
    std::string state = std::to_string(rt.scene_loads());
    std::function<void(const platform::Object&)> walk = [&](const platform::Object& o) {
        if (!o.active_self()) return;
        if (o.rect().keep_clear || o.access().role == platform::AccessRole::Dialog) state += "|" + o.name();
        for (const auto& c : o.children()) walk(*c);
    };
    if (const platform::Object* root = rt.scene_root()) walk(*root);
    return state;
}

int run(const std::string& argv0, const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "--list-shapes") {
        for (const Shape& s : shapes) std::cout << s.name << '\n';
        return 0;
    }
    std::string shots, shape_name = "1080x1920";
    std::vector<std::string> scripts, rest{"--headless"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size();
        if (args[i] == "--shape" && has_value)
            shape_name = args[++i];
        else if (args[i] == "--shots" && has_value)
            shots = args[++i];
        else if (args[i] == "--script" && has_value)
            scripts.push_back(args[++i]);
        else
            rest.push_back(args[i]);
    }
    const Shape* shape = shape_named(shape_name);
    if (!shape) throw hosts::common::UsageError("no shape " + shape_name + "; --list-shapes lists them");
    if (scripts.empty() && std::find(rest.begin(), rest.end(), "--monkey") == rest.end())
        throw hosts::common::UsageError("expected --script SESSION or --monkey SEED");
    if (!scripts.empty()) rest.insert(rest.end(), {"--script", scripts.front()});
    const hosts::common::Options options = hosts::common::parse_options(rest);
    // The shape, set before the app's first frame.
    const std::string shape_lines = fmt::format("display {} {} {}\ninsets {} {} {} {}\nfont-scale {}\n", shape->width,
                                                shape->height, shape->density, shape->insets.top, shape->insets.bottom,
                                                shape->insets.left, shape->insets.right, shape->font_scale);
    for (const auto& [flag, value] : options.desktop_flags)
        if (flag == "--font-dir") set_font_dir(value);
    // The drawing is linked in: the session's and the monkey's reads of the screen use it, as the
    // app's own do through the drawing module.
    static const hosts::common::DisplayFunctions drawing{
        nullptr,
        &set_font_dir,
        [](services::adsim::Simulator* simulator) {
            hosts::screen::HeadlessScreen::start(simulator);
            return std::string();
        },
        [] { hosts::screen::HeadlessScreen::current()->follow(); },
        [](platform::Object& o) { return hosts::screen::HeadlessScreen::current()->press(o); },
        [](platform::Object& o) { return hosts::screen::HeadlessScreen::current()->tap_refusal(o); },
        [](platform::Object& o, float dy) { return hosts::screen::HeadlessScreen::current()->scroll(o, dy); },
        [](const std::string& png_path) { return hosts::screen::HeadlessScreen::current()->screenshot(png_path); },
        [] { return hosts::screen::HeadlessScreen::current()->accessibility(); },
        [](const std::string& name) { return hosts::screen::HeadlessScreen::current()->key(name); },
        &image_problem,
        &screenshot_memory,
        [] { return hosts::screen::HeadlessScreen::current()->announcements(); },
        [] { hosts::screen::HeadlessScreen::current()->pointer_used(); },
        [](const std::string& text) { hosts::screen::HeadlessScreen::current()->open_share(text); },
        [] { return hosts::screen::HeadlessScreen::current()->back(); }};
    hosts::common::provide_display_functions(drawing);
    Checker checker(shots, *shape);
    // The session's screen as the app's own, but for the shots, which the checker takes.
    hosts::headless::Session::Screen screen = hosts::in_process_screen();
    screen.screenshot = [&](const std::string& file) { return checker.shot(*engine::Runtime::current(), file); };
    screen.start = [&](services::adsim::Simulator* simulator) {
        hosts::screen::HeadlessScreen::start(simulator);
        checker.use_ads(simulator);
    };

    if (options.monkey_seed) {
        // The monkey's walk on this shape, each screen it settles on checked as it comes (a screen
        // it stays on is checked once).
        hosts::headless::monkey::Monkey monkey(options, screen, (fs::path(argv0).parent_path() / "modshelf").string(),
                                               std::cout);
        std::vector<std::string> prelude;
        for (std::size_t at = 0, end; (end = shape_lines.find('\n', at)) != std::string::npos; at = end + 1)
            prelude.push_back(shape_lines.substr(at, end - at));
        monkey.set_prelude(prelude);
        monkey.set_memory_check(false);
        checker.follow_the_display();  // the checker's own renderer keeps caches the check would count
        std::string last;
        int settle = 0;
        monkey.set_on_settle([&](engine::Runtime& rt, const std::string& where) {
            ++settle;
            const std::string key =
                where + "|" + rt.language_code() + "|" + screen_state(rt) + "|" + checker.ads_state();
            if (key == last) return;
            last = key;
            const std::string error = checker.shot(rt, fmt::format("monkey-{:04d} {}", settle, where));
            if (!error.empty())
                throw hosts::headless::ScriptError("look check at settle " + std::to_string(settle) + ": " + error);
        });
        const int status = monkey.run(*options.monkey_seed, int(options.monkey_actions));
        return checker.finish(fmt::format("seed {}", *options.monkey_seed), status);
    }

    std::vector<hosts::headless::Command> commands = hosts::headless::parse_session(shape_lines, shape->name);
    for (const auto& s : scripts) {
        auto more = hosts::headless::parse_session(read_file(s), s);
        commands.insert(commands.end(), more.begin(), more.end());
    }
    hosts::common::AppEnvironment env(options, true);
    env.runtime().launch();
    hosts::headless::Session session(env, std::cout, std::move(screen));
    const int status = session.run(commands);
    return checker.finish(env.runtime().language_code(), status);
}

}  // namespace

int main(int argc, char** argv) {
    // Every pass over a screen takes and gives back buffers of the screen's size (ours and the
    // software renderer's); kept by the allocator rather than returned to the system, they are not
    // faulted in afresh each time, which was a third of the check's time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    try {
        return run(argv[0], std::vector<std::string>(argv + 1, argv + argc));
    } catch (const hosts::common::UsageError& e) {
        std::cerr << "modshelf_look_check: " << e.what() << "\n";
    } catch (const hosts::headless::ScriptError& e) {
        std::cerr << "modshelf_look_check: session script: " << e.what() << "\n";
    } catch (const engine::SceneError& e) {
        std::cerr << "modshelf_look_check: broken scene data: " << e.what() << "\n";
    }
    return 2;
}
