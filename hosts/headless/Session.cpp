#include "hosts/headless/Session.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>

#include "engine/Accessibility.h"
#include "engine/AccessibleNames.h"
#include "engine/EnumNames.h"
#include "engine/NumberText.h"
#include "engine/ObjectPath.h"
#include "engine/Trace.h"
#include "hosts/common/DisplayModule.h"
#include "hosts/headless/Invariants.h"
#include "hosts/headless/SceneQuery.h"
#include "platform/Controls.h"
#include "platform/Registry.h"
#include "services/files/FileServices.h"

namespace hosts::headless {

namespace fs = std::filesystem;

namespace {
[[noreturn]] void bad(const Command& c, const std::string& what) {
    throw ScriptError(fmt::format("line {}: {}: {}", c.line, excerpt(c.source), what));
}

const std::string& word(const Command& c, std::size_t i, const char* what) {
    if (i >= c.words.size()) bad(c, fmt::format("expected {}", what));
    return c.words[i].text;
}

void arity(const Command& c, std::size_t n) {
    if (c.words.size() > n) bad(c, fmt::format("unexpected '{}'", c.words[n].text));
}

constexpr long long int_min = std::numeric_limits<int>::min(), int_max = std::numeric_limits<int>::max();

// A decimal integer from `lo` to `hi`.
long long integer(const Command& c, const std::string& s, const char* what, long long lo = int_min,
                  long long hi = int_max) {
    const auto v = engine::parse_integer(s);
    if (!v || *v < lo || *v > hi)
        bad(c, fmt::format("{} must be an integer from {} to {}, got '{}'", what, lo, hi, excerpt(s)));
    return *v;
}

// A decimal number of at most `limit` in size.
double number(const Command& c, const std::string& s, const char* what, double limit = max_coordinate) {
    const auto v = engine::parse_decimal(s);
    if (!v) bad(c, fmt::format("{} must be a decimal number, got '{}'", what, excerpt(s)));
    if (std::abs(*v) > limit)
        bad(c, fmt::format("{} must be from -{} to {}, got '{}'", what, limit, limit, excerpt(s)));
    return *v;
}

// The bytes of a regular file; not ok for anything else (a folder, a FIFO, a device).
std::vector<std::uint8_t> read_file(const std::string& path, bool& ok) {
    std::error_code ec;
    ok = fs::is_regular_file(path, ec);
    if (!ok) return {};
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<platform::Colour> colour_of(const platform::Object& o) {
    if (o.image()) return o.image()->colour();
    if (o.label()) return o.label()->colour();
    if (o.raw_image()) return o.raw_image()->colour();
    if (o.renderer()) return o.renderer()->material_colour();
    return std::nullopt;
}
}  // namespace

Session::Session(hosts::common::AppEnvironment& env, std::ostream& out, Screen screen)
    : env_(env), rt_(env.runtime()), out_(out), screen_(std::move(screen)) {
    if (screen_.show_ads) screen_.show_ads(env.ad_simulator());
}

int Session::run(const std::vector<Command>& commands) {
    for (const auto& c : commands) step(c);
    return result();
}

int Session::run(std::istream& in, const std::string& name) {
    std::string line;
    std::size_t length = 0;
    for (int number = 1; read_line(in, line, length); ++number) {
        if (length > max_line_bytes) throw too_long(name, number, length);
        if (auto c = parse_line(std::move(line), number, name)) step(*c);
    }
    return result();
}

void Session::step(const Command& c) {
    execute(c);
    out_ << std::flush;
}

void Session::fail(const Command& c, const std::string& what) {
    ++failures_;
    out_ << fmt::format("expect failed: {}: {}\n", c.line, what) << std::flush;
}

void Session::frames(long long count) {
    for (long long i = 0; i < count; ++i) {
        rt_.run_frame(1.0 / clock_.fps());
        if (screen_.follow) screen_.follow();
        if (rt_.quit_requested()) return;
    }
    rt_.end_drag();
}

platform::Object* Session::resolve(const Command&, const std::string& ref, std::string& error) const {
    platform::Object* root = rt_.scene_root();
    if (!root) {
        error = "no scene is loaded";
        return nullptr;
    }
    if (!ref.empty() && ref[0] == '/') {
        platform::Object* o = engine::find_by_path(*root, ref);
        if (!o) error = fmt::format("no object at {} in scene {}", ref, rt_.scene_index());
        return o;
    }
    const auto dot = ref.find('.');
    const std::string cls = ref.substr(0, dot);
    const auto* info = platform::ScriptRegistry::instance().find(cls);
    if (!info) {
        error = fmt::format("unknown script {}", cls);
        return nullptr;
    }
    platform::Script* s = first_instance(root, *info);
    if (dot == std::string::npos) {
        if (!s) error = fmt::format("no {} in scene {}", cls, rt_.scene_index());
        return s ? s->object() : nullptr;
    }
    std::string field = ref.substr(dot + 1);
    int index = 0;
    if (auto b = field.find('['); b != std::string::npos) {
        const auto i = field.back() == ']'
                           ? engine::parse_integer(std::string_view(field).substr(b + 1, field.size() - b - 2))
                           : std::nullopt;
        if (!i || *i < 0 || *i > int_max) {
            error = fmt::format("bad list index in {}: expected Script.field[N] with N from 0 to {}", ref, int_max);
            return nullptr;
        }
        index = int(*i);
        field = field.substr(0, b);
    }
    const auto* f = info->field(field);
    if (!f) {
        error = fmt::format("{} has no field {}", cls, field);
        return nullptr;
    }
    if (!f->is_static && !s) {
        error = fmt::format("no {} in scene {}", cls, rt_.scene_index());
        return nullptr;
    }
    platform::Object* o = f->object(f->is_static ? nullptr : s, index);
    if (!o) error = fmt::format("{} refers to no object", ref);
    return o;
}

platform::Object* Session::require(const Command& c, const std::string& ref) const {
    std::string error;
    platform::Object* o = resolve(c, ref, error);
    if (!o) bad(c, error);
    return o;
}

std::string Session::print(const platform::Object& o) const {
    std::string s = fmt::format("{} active={} shown={}", o.path(), o.active_self(), o.active_in_hierarchy());
    const auto p = o.local_position();
    s += fmt::format(" position=({}, {})", p.x, p.y);
    if (auto* i = o.image())
        s += fmt::format(" image(sprite={} colour={} fill={})", i->sprite(), i->colour().to_html(), i->fill_amount());
    if (auto* r = o.raw_image()) s += fmt::format(" raw_image(texture={})", r->texture());
    if (auto* l = o.label()) s += fmt::format(" label(\"{}\" colour={})", l->text(), l->colour().to_html());
    if (auto* r = o.renderer()) s += fmt::format(" renderer(colour={})", r->material_colour().to_html());
    if (auto* b = o.button()) s += fmt::format(" button({} bindings)", b->bindings().size());
    for (const auto& script : o.scripts()) {
        const auto* info = platform::ScriptRegistry::instance().class_of(*script);
        if (!info) continue;
        s += fmt::format(" {}{{", info->name);
        bool first = true;
        for (const auto& f : info->fields) {
            if (f.is_static) continue;
            s += fmt::format("{}{}={}", first ? "" : ", ", f.name, f.text(script.get()));
            first = false;
        }
        s += "}";
    }
    return s;
}

void Session::execute(const Command& c) {
    const std::string& cmd = c.words[0].text;
    if (cmd == "advance") {
        arity(c, 2);
        const std::string& text = word(c, 1, "SECONDS");
        const double seconds = number(c, text, "SECONDS", std::numeric_limits<double>::max());
        if (seconds < 0) bad(c, "SECONDS must not be negative");
        const int fps = clock_.fps();
        if (seconds * fps > max_frames_per_command)
            bad(c, fmt::format("advance runs at most {} frames ({:.0f} s at {} fps)", max_frames_per_command,
                               double(max_frames_per_command) / fps, fps));
        frames(clock_.advance(nanoseconds_of(text)));
    } else if (cmd == "frames") {
        arity(c, 2);
        frames(integer(c, word(c, 1, "N"), "N", 0, max_frames_per_command));
    } else if (cmd == "fps") {
        arity(c, 2);
        clock_.set_fps(int(integer(c, word(c, 1, "N"), "N", 1, 10000)));
    } else if (cmd == "language") {
        arity(c, 2);
        auto v = engine::system_language_named(word(c, 1, "NAME"));
        if (!v) bad(c, fmt::format("language expects one of {}", engine::system_language_names()));
        rt_.info().language = *v;
    } else if (cmd == "platform") {
        arity(c, 2);
        auto v = engine::platform_named(word(c, 1, "NAME"));
        if (!v) bad(c, fmt::format("platform expects one of {}", engine::platform_names()));
        rt_.info().platform = *v;
    } else if (cmd == "display") {
        arity(c, 4);
        engine::Display& d = rt_.info().display;
        d.width = int(integer(c, word(c, 1, "W"), "W", 1, max_display_pixels));
        d.height = int(integer(c, word(c, 2, "H"), "H", 1, max_display_pixels));
        const engine::ScreenShape screen = engine::screen_of(d);
        d.density = c.words.size() > 3 ? float(number(c, c.words[3].text, "DENSITY", max_density))
                                       : engine::phone_density(screen.width, screen.height);
        if (d.density < min_density) bad(c, fmt::format("DENSITY must be from {} to {}", min_density, max_density));
    } else if (cmd == "insets") {
        arity(c, 5);
        auto side = [&](std::size_t i, const char* what) {
            return int(integer(c, word(c, i, what), what, 0, max_display_pixels));
        };
        rt_.info().display.insets = {side(1, "TOP"), side(2, "BOTTOM"), side(3, "LEFT"), side(4, "RIGHT")};
    } else if (cmd == "font-scale") {
        arity(c, 2);
        const double f = number(c, word(c, 1, "F"), "F");
        if (f < engine::min_font_scale - 1e-6 || f > engine::max_font_scale + 1e-6)
            bad(c, fmt::format("font-scale expects a number from {} to {}", engine::min_font_scale,
                               engine::max_font_scale));
        rt_.info().display.font_scale = float(f);
    } else if (cmd == "load") {
        arity(c, 2);
        rt_.request_scene(int(integer(c, word(c, 1, "N"), "N")));
    } else if (cmd == "press") {
        arity(c, 2);
        platform::Object* o = require(c, word(c, 1, "REF"));
        if (!o->button()) bad(c, fmt::format("{} has no button", o->path()));
        if (!o->active_in_hierarchy()) {
            fail(c, fmt::format("press: {} is not shown, so it cannot be tapped", o->path()));
        } else {
            if (screen_.pointer) screen_.pointer();
            rt_.tap(*o);
        }
    } else if (cmd == "call") {
        if (c.words.size() > 3) bad(c, fmt::format("unexpected '{}'", c.words[3].text));
        const std::string& target = word(c, 1, "Script.operation");
        const auto dot = target.find('.');
        if (dot == std::string::npos) bad(c, "expected Script.operation");
        const auto* info = platform::ScriptRegistry::instance().find(target.substr(0, dot));
        if (!info) bad(c, fmt::format("unknown script {}", target.substr(0, dot)));
        const auto* op = info->operation(target.substr(dot + 1));
        if (!op) bad(c, fmt::format("{} has no operation {}", info->name, target.substr(dot + 1)));
        platform::Script* s = first_instance(rt_.scene_root(), *info);
        if (!s) bad(c, fmt::format("no {} in scene {}", info->name, rt_.scene_index()));
        platform::OpArg arg;
        arg.kind = op->arg;
        using K = platform::OpArg::Kind;
        if (op->arg == K::None && c.words.size() > 2) bad(c, fmt::format("{} takes no argument", target));
        if (op->arg == K::Int) arg.int_value = int(integer(c, word(c, 2, "an integer argument"), "ARG"));
        if (op->arg == K::Object) arg.object_value = require(c, word(c, 2, "an object argument"));
        // As from a button: what the operation raises is logged and the session goes on.
        try {
            op->invoke(*s, arg);
        } catch (const std::exception& e) {
            rt_.log(e.what(), true);
        }
    } else if (cmd == "drag") {
        arity(c, 4);
        platform::Object* o = require(c, word(c, 1, "REF"));
        const auto dx = float(number(c, word(c, 2, "DX"), "DX")), dy = float(number(c, word(c, 3, "DY"), "DY"));
        rt_.drag(*o, {dx, dy});
    } else if (cmd == "key") {
        arity(c, 2);
        const std::string& key = word(c, 1, "a key");
        if (key == "back") {
            if (!screen_.back || !screen_.back()) rt_.queue_key_down(platform::KeyCode::Escape);
        } else {
            if (!screen_.key) bad(c, "key: the keyboard needs the drawing module, not available in this build");
            if (const std::string error = screen_.key(key); !error.empty()) bad(c, error);
        }
    } else if (cmd == "tap") {
        arity(c, 1);
        if (screen_.pointer) screen_.pointer();
        rt_.queue_pointer_down();
    } else if (cmd == "deactivate" || cmd == "activate") {
        set_active(c, cmd == "activate");
    } else if (cmd == "background") {
        background(c);
    } else if (cmd == "ads" || cmd == "java" || cmd == "requests") {
        // Controls of a service: the ad simulator ("ads …"), the desktop Java bridge ("java …"),
        // the file requests ("requests …").
        std::vector<std::string> args;
        for (std::size_t i = 1; i < c.words.size(); ++i) args.push_back(c.words[i].text);
        auto answer = platform::Controls::instance().handle(cmd, args);
        if (!answer) bad(c, fmt::format("{}: this control is not available in this build", cmd));
        if (!answer->empty()) bad(c, *answer);
    } else if (cmd == "screenshot") {
        arity(c, 2);
        if (!screen_.screenshot) bad(c, "screenshot: rendering is not available in this build");
        const std::string error = screen_.screenshot(word(c, 1, "FILE"));
        if (!error.empty()) bad(c, error);
    } else if (cmd == "print") {
        arity(c, 2);
        if (word(c, 1, "REF") == "accessibility") {
            out_ << engine::describe(accessibility(c)) << std::flush;
            return;
        }
        if (word(c, 1, "REF") == "announced") {
            for (const auto& a : announcements(c)) out_ << fmt::format("announced: {}\n", a.text);
            return;
        }
        out_ << print(*require(c, word(c, 1, "REF"))) << "\n";
    } else if (cmd == "expect") {
        expect(c);
    } else {
        bad(c, fmt::format("unknown command '{}'", cmd));
    }
}

// As the engine's own call: routines on the object and under it end, scripts see their hide or
// show.
void Session::set_active(const Command& c, bool active) {
    arity(c, 2);
    require(c, word(c, 1, "REF"))->set_active(active);
}

// Between two frames: transfers under way end first (they take no virtual time), then the
// outside world lives through the time away.
void Session::background(const Command& c) {
    arity(c, 2);
    const double seconds = number(c, word(c, 1, "SECONDS"), "SECONDS", std::numeric_limits<double>::max());
    if (seconds < 0 || seconds > max_background_seconds)
        bad(c, fmt::format("SECONDS must be from 0 to {} (115 days), got '{}'", max_background_seconds,
                           excerpt(c.words[1].text)));
    services::files::wait_idle(5.0);
    env_.spend_in_background(seconds);
}

void Session::expect(const Command& c) {
    const std::string& form = word(c, 1, "an expectation");
    auto object = [&](std::size_t i) -> platform::Object* {
        std::string error;
        platform::Object* o = resolve(c, word(c, i, "REF"), error);
        if (!o) fail(c, error);
        return o;
    };
    const auto& lines = engine::Trace::instance().lines();
    if (form == "scene") {
        arity(c, 3);
        const long long n = integer(c, word(c, 2, "N"), "N");
        if (rt_.scene_index() != n) fail(c, fmt::format("expected scene {}, found scene {}", n, rt_.scene_index()));
    } else if (form == "visible" || form == "hidden") {
        arity(c, 3);
        if (auto* o = object(2)) {
            const bool want = form == "visible";
            if (o->active_in_hierarchy() != want)
                fail(c, fmt::format("expected {} {}, found it {}", o->path(), form, want ? "hidden" : "visible"));
        }
    } else if (form == "panels") {
        const std::string& cls = word(c, 2, "Script");
        const auto* info = platform::ScriptRegistry::instance().find(cls);
        if (!info) bad(c, fmt::format("unknown script {}", cls));
        platform::Script* s = first_instance(rt_.scene_root(), *info);
        if (!s) return fail(c, fmt::format("no {} in scene {}", cls, rt_.scene_index()));
        std::vector<std::string> want;
        for (std::size_t i = 3; i < c.words.size(); ++i) want.push_back(c.words[i].text);
        if (want.empty()) bad(c, "panels expects slot names or 'none'");
        if (want == std::vector<std::string>{"none"}) want.clear();
        auto slot_number = [](const std::string& n) {
            const auto k =
                n.size() > 1 && n[0] == 's' ? engine::parse_integer(std::string_view(n).substr(1)) : std::nullopt;
            return k && *k >= 1 && *k <= panel_slots ? int(*k) : 0;
        };
        for (const auto& w : want)
            if (!slot_number(w) || !info->field(w))
                bad(c, fmt::format("{} has no slot {} (slots are s1 to s18)", cls, w));
        for (int k = 1; k <= panel_slots; ++k)
            if (!info->field(fmt::format("s{}", k))) bad(c, fmt::format("{} has no slot s{}", cls, k));
        std::vector<std::string> shown;
        for (int k : panels_in_view(*info, s)) shown.push_back(fmt::format("s{}", k));
        std::vector<std::string> sorted_want = want;
        std::sort(sorted_want.begin(), sorted_want.end(),
                  [&](const auto& a, const auto& b) { return slot_number(a) < slot_number(b); });
        if (sorted_want != shown) {
            auto join = [](const std::vector<std::string>& v) {
                std::string s;
                for (const auto& x : v) s += fmt::format("{}{}", s.empty() ? "" : " ", x);
                return s.empty() ? std::string("none") : s;
            };
            fail(c, fmt::format("expected panels {} shown, found {}", join(sorted_want), join(shown)));
        }
    } else if (form == "text") {
        platform::Object* o = object(2);
        if (!o) return;
        if (!o->label()) return fail(c, fmt::format("{} has no label", o->path()));
        std::string want;
        if (c.words.size() == 5 && c.words[3].text == "=" && !c.words[3].quoted) {
            const std::string& ref = c.words[4].text;
            const auto dot = ref.find('.');
            const auto* info = platform::ScriptRegistry::instance().find(ref.substr(0, dot));
            const auto* f = info && dot != std::string::npos ? info->field(ref.substr(dot + 1)) : nullptr;
            if (!f || !f->is_static) bad(c, fmt::format("{} is not a class-wide field", ref));
            want = f->text(nullptr);
        } else {
            arity(c, 4);
            if (c.words.size() < 4 || !c.words[3].quoted) bad(c, "text expects a quoted \"TEXT\" or = Class.field");
            want = c.words[3].text;
        }
        if (o->label()->text() != want)
            fail(c, fmt::format("expected text \"{}\" on {}, found \"{}\"", want, o->path(), o->label()->text()));
    } else if (form == "fill") {
        arity(c, 4);
        const double want = number(c, word(c, 3, "NUMBER"), "NUMBER");
        if (auto* o = object(2)) {
            if (!o->image()) return fail(c, fmt::format("{} has no image", o->path()));
            if (std::abs(o->image()->fill_amount() - want) > 1e-6)
                fail(c, fmt::format("expected fill {} on {}, found {:.7f}", word(c, 3, ""), o->path(),
                                    o->image()->fill_amount()));
        }
    } else if (form == "colour") {
        arity(c, 4);
        auto want = platform::Colour::parse_html(word(c, 3, "#RRGGBB"));
        if (!want) bad(c, "colour expects #RRGGBB");
        if (auto* o = object(2)) {
            auto have = colour_of(*o);
            if (!have) return fail(c, fmt::format("{} has no image, label or renderer", o->path()));
            if (have->to_html() != want->to_html())
                fail(c, fmt::format("expected colour {} on {}, found {}", want->to_html(), o->path(), have->to_html()));
        }
    } else if (form == "position") {
        arity(c, 5);
        const double x = number(c, word(c, 3, "X"), "X"), y = number(c, word(c, 4, "Y"), "Y");
        if (auto* o = object(2)) {
            const auto p = o->local_position();
            if (std::abs(p.x - x) > 1e-4 || std::abs(p.y - y) > 1e-4)
                fail(c, fmt::format("expected position ({}, {}) of {}, found ({}, {})", x, y, o->path(), p.x, p.y));
        }
    } else if (form == "value") {
        arity(c, 4);
        const std::string& ref = word(c, 2, "Class.field");
        const auto dot = ref.find('.');
        const auto* info = platform::ScriptRegistry::instance().find(ref.substr(0, dot));
        const auto* f = info && dot != std::string::npos ? info->field(ref.substr(dot + 1)) : nullptr;
        if (!f) bad(c, fmt::format("unknown field {}", ref));
        if (!f->is_static) bad(c, fmt::format("{} is not class-wide", ref));
        const std::string have = f->text(nullptr);
        const std::string& want = word(c, 3, "VALUE");
        if (have != want) fail(c, fmt::format("expected {} = {}, found {}", ref, want, have));
    } else if (form == "trace" || form == "no-trace") {
        arity(c, 3);
        if (c.words.size() < 3 || !c.words[2].quoted) bad(c, fmt::format("{} expects a quoted \"LINE\"", form));
        const std::string& pattern = c.words[2].text;
        long long found = -1;
        for (std::size_t i = std::size_t(trace_mark_ + 1); i < lines.size(); ++i)
            if (glob_match(pattern, lines[i])) {
                found = (long long)i;
                break;
            }
        if (form == "trace") {
            if (found < 0) {
                std::string tail;
                for (std::size_t i = std::size_t(std::max<long long>(trace_mark_ + 1, (long long)lines.size() - 5));
                     i < lines.size(); ++i)
                    tail += fmt::format("\n    {}", lines[i]);
                fail(c, fmt::format("expected a trace line \"{}\" after the last match, found none (latest lines:{})",
                                    pattern, tail.empty() ? " none" : tail));
            } else {
                trace_mark_ = found;
            }
        } else if (found >= 0) {
            fail(c, fmt::format("expected no trace line \"{}\", found \"{}\"", pattern, lines[std::size_t(found)]));
        }
    } else if (form == "accessible" || form == "no-accessible") {
        expect_accessible(c, form == "accessible");
    } else if (form == "announced") {
        expect_announced(c);
    } else if (form == "focused") {
        expect_focused(c);
    } else if (form == "file" || form == "no-file") {
        const std::string& where = word(c, 2, "persistent or gallery");
        const std::string& name = word(c, 3, "NAME");
        if (name.find("..") != std::string::npos) bad(c, "NAME may not contain '..'");
        if (c.words.size() == 6 && c.words[5].text.find("..") != std::string::npos)
            bad(c, "asset NAME may not contain '..'");
        std::string path;
        if (where == "persistent")
            path = env_.folders().persistent + "/" + name;
        else if (where == "gallery")
            path = env_.folders().gallery + "/" + name;
        else
            bad(c, "expected 'persistent' or 'gallery'");
        std::error_code ec;
        const bool exists = fs::is_regular_file(path, ec);
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            bad(c, fmt::format("cannot look for {} {}: {}", where, excerpt(name), ec.message()));
        if (form == "no-file") {
            arity(c, 4);
            if (exists) fail(c, fmt::format("expected no file {} {}, found one", where, name));
            return;
        }
        if (!exists) return fail(c, fmt::format("expected file {} {}, found none", where, name));
        if (c.words.size() == 5) {
            const long long want = integer(c, c.words[4].text, "BYTES", 0, std::numeric_limits<long long>::max());
            const auto size = (long long)fs::file_size(path, ec);
            if (size != want) fail(c, fmt::format("expected {} {} of {} bytes, found {}", where, name, want, size));
        } else if (c.words.size() == 6 && c.words[4].text == "asset") {
            bool ok_have = false, ok_want = false;
            const auto have = read_file(path, ok_have);
            const auto want = read_file(env_.folders().streaming + "/" + c.words[5].text, ok_want);
            if (!ok_want) bad(c, fmt::format("no streaming asset {}", c.words[5].text));
            if (have != want)
                fail(c, fmt::format("expected {} {} to equal asset {}, found {} bytes that differ", where, name,
                                    c.words[5].text, have.size()));
        } else {
            arity(c, 4);
        }
    } else if (form == "invariants") {
        arity(c, 2);
        try {
            if (auto v = Invariants(env_).check()) fail(c, fmt::format("{}: {}", v->invariant, v->what));
        } catch (const hosts::common::DisplayModuleError& e) {
            bad(c, e.what());
        }
    } else {
        bad(c, fmt::format("unknown expectation '{}'", form));
    }
}

engine::AccessibleTree Session::accessibility(const Command& c) const {
    if (!screen_.accessibility) bad(c, "the accessibility tree needs the drawing module, not available in this build");
    return screen_.accessibility();
}

namespace {
void find_named(const engine::AccessibleNode& n, const std::string& name,
                std::vector<const engine::AccessibleNode*>& out) {
    if (n.name == name) out.push_back(&n);
    for (const auto& c : n.children) find_named(c, name, out);
}
}  // namespace

// `expect accessible "NAME" [ROLE] [STATE...]`: a node of that name (and role) in every one of
// those states; `no-accessible "NAME" [ROLE]`: none.
void Session::expect_accessible(const Command& c, bool want) {
    if (c.words.size() < 3 || !c.words[2].quoted) bad(c, "accessible expects a quoted \"NAME\"");
    const std::string& name = c.words[2].text;
    std::optional<engine::AccessibleRole> role;
    std::vector<engine::AccessibleState> states;
    for (std::size_t i = 3; i < c.words.size(); ++i) {
        const std::string& w = c.words[i].text;
        if (i == 3)
            if ((role = engine::role_named(w))) continue;
        const auto state = engine::state_named(w);
        if (!state)
            bad(c, fmt::format("'{}' is no role ({}) or state ({})", w, engine::role_names(), engine::state_names()));
        states.push_back(*state);
    }
    if (!want && !states.empty()) bad(c, "no-accessible takes a name and a role, no states");
    const engine::AccessibleTree tree = accessibility(c);
    std::vector<const engine::AccessibleNode*> named;
    find_named(tree.root, name, named);
    std::erase_if(named, [&](const engine::AccessibleNode* n) { return role && n->role != *role; });
    const std::string what = fmt::format("\"{}\"{}", name, role ? std::string(" ") + c.words[3].text : "");
    if (!want) {
        if (!named.empty()) fail(c, fmt::format("expected nothing accessible named {}, found one", what));
        return;
    }
    if (named.empty()) {
        fail(c, fmt::format("expected {} in the accessibility tree, found none; the tree:\n{}", what,
                            engine::describe(tree)));
        return;
    }
    for (const auto* n : named) {
        bool all = true;
        for (const auto s : states) all = all && engine::in_state(*n, s);
        if (all) return;
    }
    std::string found;
    for (const auto s : states) found += fmt::format(" {}", engine::state_name(s));
    fail(c, fmt::format("expected {} to be{}, it is not; the tree:\n{}", what, found, engine::describe(tree)));
}

std::vector<engine::Announcement> Session::announcements(const Command& c) const {
    if (!screen_.announcements) bad(c, "announcements need the drawing module, not available in this build");
    return screen_.announcements();
}

// `expect announced "TEXT"`: a listener heard TEXT (`*` matches any run of characters) after
// what the previous `expect announced` matched.
void Session::expect_announced(const Command& c) {
    arity(c, 3);
    if (c.words.size() < 3 || !c.words[2].quoted) bad(c, "announced expects a quoted \"TEXT\"");
    const std::string& pattern = c.words[2].text;
    const auto heard = announcements(c);
    for (std::size_t i = std::size_t(announced_mark_ + 1); i < heard.size(); ++i)
        if (glob_match(pattern, heard[i].text)) {
            announced_mark_ = (long long)i;
            return;
        }
    std::string since;
    for (std::size_t i = std::size_t(announced_mark_ + 1); i < heard.size(); ++i)
        since += fmt::format("\n    {}", heard[i].text);
    fail(c, fmt::format("expected \"{}\" announced after the last match, heard{}", pattern,
                        since.empty() ? " nothing" : since));
}

// `expect focused "NAME" [ROLE]`: the focus is on a node of that name (and role).
void Session::expect_focused(const Command& c) {
    if (c.words.size() < 3 || !c.words[2].quoted) bad(c, "focused expects a quoted \"NAME\"");
    std::optional<engine::AccessibleRole> role;
    if (c.words.size() > 3) {
        arity(c, 4);
        role = engine::role_named(c.words[3].text);
        if (!role) bad(c, fmt::format("'{}' is no role ({})", c.words[3].text, engine::role_names()));
    }
    const engine::AccessibleTree tree = accessibility(c);
    const engine::AccessibleNode* focused = nullptr;
    auto find = [&](auto&& self, const engine::AccessibleNode& n) -> void {
        if (n.focused) focused = &n;
        for (const auto& ch : n.children) self(self, ch);
    };
    find(find, tree.root);
    if (focused && focused->name == c.words[2].text && (!role || focused->role == *role)) return;
    fail(c, fmt::format("expected the focus on \"{}\"{}, found it on {}", c.words[2].text,
                        role ? " " + c.words[3].text : std::string(),
                        focused ? fmt::format("{} \"{}\"", engine::role_name(focused->role), focused->name)
                                : std::string("nothing")));
}

}  // namespace hosts::headless
