/*
 * Holds the table of session commands and runs one parsed line against it. run_command looks up
 * the line's first word and calls the function in that table row, an instance of the reads
 * template that joins a reader to a handler. The reader checks the words and turns them into one
 * typed value; the handler then acts with it on the runtime, the clock, the screen or the
 * environment behind the Session. A refusal in a reader gains the command's usage, one in a
 * handler does not. Screen functions may be unset, so they are tested before they are called.
 */
#include "hosts/headless/SessionCommands.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <variant>

#include "engine/Accessibility.h"
#include "engine/EnumNames.h"
#include "engine/Runtime.h"
#include "hosts/common/DisplaySize.h"
#include "hosts/common/FlagSuggestion.h"
#include "hosts/headless/Expectations.h"
#include "hosts/headless/SceneQuery.h"
#include "hosts/headless/SessionWords.h"
#include "platform/Controls.h"
#include "platform/Registry.h"
#include "services/files/FileServices.h"

namespace hosts::headless {

namespace {

// Declared ahead of the table because reads needs it for the usage text, while the table's rows
// are themselves instances of reads.
const SessionCommand* find(std::string_view name);

// Each command's run: its reader turns the words into its arguments, then its handler acts. A
// line the reader refuses is answered with the command's usage.
template <auto Read, auto Handle>
void reads(Session& s, const Command& c) {
    // Only the reader runs inside the try block, so a ScriptError from the handler passes on
    // without the usage. The lambda returns by value: even whole_line, which returns a reference,
    // gives the handler a copy, which lives until the handler returns.
    auto read = [&] {
        try {
            return Read(s, c);
        } catch (const ScriptError& e) {
            // run_command has just found this name in the table, so on that path the pointer is
            // not null.
            const SessionCommand& command = *find(c.words[0].text);
            throw ScriptError(fmt::format("{} (usage: {}{}{})", e.what(), command.name,
                                          command.arguments.empty() ? "" : " ", command.arguments));
        }
    };
    Handle(s, c, read());
}

// The argument value of a command without arguments, so that it fits the same reader and handler
// shape as the others.
struct None {};
None no_words(const Session&, const Command& c) {
    arity(c, 1);
    return {};
}

// advance SECONDS: the seconds in whole nanoseconds, at most the frames a command may run.
long long read_advance(Session& s, const Command& c) {
    arity(c, 2);
    const std::string& text = word(c, 1, "SECONDS");
    // The limit is lifted so that a huge number reaches the frame check below and gets its message
    // instead of the one from number.
    const double seconds = number(c, text, "SECONDS", std::numeric_limits<double>::max());
    // nanoseconds_of reads only digits and a point, so without this test "-1" would stop at the
    // sign and count as 0.
    if (seconds < 0) bad(c, "SECONDS must not be negative");
    const int fps = s.clock().fps();
    // The product is taken in double, so a huge SECONDS is refused here and does not reach the
    // integer arithmetic of nanoseconds_of and the clock.
    if (seconds * fps > max_frames_per_command)
        bad(c, fmt::format("advance runs at most {} frames ({:.0f} s at {} fps)", max_frames_per_command,
                           double(max_frames_per_command) / fps, fps));
    // The text is converted afresh because a double cannot hold a value such as 0.01 exactly; from
    // the text it is exactly 10,000,000 ns.
    return nanoseconds_of(text);
}
// The clock moves first and says how many frames are due, possibly none. Three times "advance
// 0.01" at 60 fps from a fresh clock needs 600,000,000 nanoframes each: the first runs 1 frame and
// leaves a lead of 400,000,000, the second runs 1 and leaves 800,000,000, the third runs 0 and
// leaves 200,000,000.
void advance(Session& s, const Command&, long long nanoseconds) { s.run_frames(s.clock().advance(nanoseconds)); }

long long read_frames(Session&, const Command& c) {
    arity(c, 2);
    return integer(c, word(c, 1, "N"), "N", 0, max_frames_per_command);
}
// The clock object is not touched, so the lead it holds still counts against the next advance.
void frames(Session& s, const Command&, long long count) { s.run_frames(count); }

// The lower bound of 1 matters because set_fps divides by the previous rate and read_advance
// divides by the current one in its message.
int read_fps(Session&, const Command& c) {
    arity(c, 2);
    return int(integer(c, word(c, 1, "N"), "N", 1, 10000));
}
// set_fps rescales the lead to the new rate: 400,000,000 nanoframes at 60 fps become 200,000,000
// at 30, the same stretch of time.
void fps(Session& s, const Command&, int n) { s.clock().set_fps(n); }

platform::SystemLanguage read_language(Session&, const Command& c) {
    arity(c, 2);
    auto v = engine::system_language_named(word(c, 1, "NAME"));
    if (!v) bad(c, fmt::format("language expects one of {}", engine::system_language_names()));
    return *v;
}
void language(Session& s, const Command&, platform::SystemLanguage l) { s.runtime().info().language = l; }

platform::RuntimePlatform read_platform(Session&, const Command& c) {
    arity(c, 2);
    auto v = engine::platform_named(word(c, 1, "NAME"));
    if (!v) bad(c, fmt::format("platform expects one of {}", engine::platform_names()));
    return *v;
}
void set_platform(Session& s, const Command&, platform::RuntimePlatform p) { s.runtime().info().platform = p; }

// display W H [DENSITY]: without a density, the one the size implies (hosts/common/DisplaySize.h).
struct DisplayWords {
    // After read_display both sides are at least 1; an empty density means the line gave none.
    int width = 0, height = 0;
    std::optional<float> density;
};
DisplayWords read_display(Session&, const Command& c) {
    // The count includes the command's own name, so 4 allows W, H and DENSITY. It is only an upper
    // bound; a missing W or H is refused by word.
    arity(c, 4);
    DisplayWords d;
    d.width = int(integer(c, word(c, 1, "W"), "W", 1, max_display_pixels));
    d.height = int(integer(c, word(c, 2, "H"), "H", 1, max_display_pixels));
    if (c.words.size() > 3) {
        const std::string& text = c.words[3].text;
        // The general limit is lifted so that each number out of range gets the message below with
        // the density bounds.
        const double density = number(c, text, "DENSITY", std::numeric_limits<double>::max());
        if (density < hosts::common::min_density || density > hosts::common::max_density)
            bad(c, fmt::format("DENSITY must be from {} to {}, got '{}'", hosts::common::min_density,
                               hosts::common::max_density, excerpt(text)));
        d.density = float(density);
    }
    return d;
}
void display(Session& s, const Command&, DisplayWords words) {
    engine::Display& d = s.runtime().info().display;
    hosts::common::set_display_size(d, words.width, words.height);
    // Written after the size, since setting the size also chooses a density, which would otherwise
    // replace the one the line asks for.
    if (words.density) d.density = *words.density;
}

engine::Insets read_insets(Session&, const Command& c) {
    arity(c, 5);
    // Reads one side by its position on the line; a missing or bad word is refused under that
    // side's name.
    auto side = [&](std::size_t i, const char* what) {
        return int(integer(c, word(c, i, what), what, 0, max_display_pixels));
    };
    // The order on the line is top, bottom, left, right: "insets 40 20 0 0" gives 40 at the top
    // and 20 at the bottom.
    engine::Insets in;
    in.top = side(1, "TOP");
    in.bottom = side(2, "BOTTOM");
    in.left = side(3, "LEFT");
    in.right = side(4, "RIGHT");
    return in;
}
void insets(Session& s, const Command&, engine::Insets in) { s.runtime().info().display.insets = in; }

float read_font_scale(Session&, const Command& c) {
    arity(c, 2);
    const double f = number(c, word(c, 1, "F"), "F");
    // The margin of a millionth accepts a bound typed in decimal even where the constant and the
    // parsed number differ by rounding.
    if (f < engine::min_font_scale - 1e-6 || f > engine::max_font_scale + 1e-6)
        bad(c,
            fmt::format("font-scale expects a number from {} to {}", engine::min_font_scale, engine::max_font_scale));
    return float(f);
}
void font_scale(Session& s, const Command&, float f) { s.runtime().info().display.font_scale = f; }

int read_load(Session&, const Command& c) {
    arity(c, 2);
    return int(integer(c, word(c, 1, "N"), "N"));
}
// Only makes the request; no frame is run here, so a script that needs frames after it must ask
// for them.
void load(Session& s, const Command&, int scene) { s.runtime().request_scene(scene); }

// press REF: an object with a button.
platform::Object* read_press(Session& s, const Command& c) {
    arity(c, 2);
    platform::Object* o = s.require(c, word(c, 1, "REF"));
    if (!o->button()) bad(c, fmt::format("{} has no button", o->path()));
    return o;
}
// Through the screen's hit test, as a finger taps it: whatever is drawn at that point takes it.
void press(Session& s, const Command& c, platform::Object* o) {
    // A hidden object and a refused tap are reported through s.fail, while a missing drawing
    // module throws through bad. An empty answer from the screen means the tap was taken.
    if (!o->active_in_hierarchy())
        return s.fail(c, fmt::format("press: {} is not shown, so it cannot be tapped", o->path()));
    if (!s.screen().press) bad(c, "press: taps need the drawing module, not available in this build");
    if (const std::string refusal = s.screen().press(*o); !refusal.empty())
        s.fail(c, fmt::format("press {}: {}", o->path(), refusal));
}

// call Script.operation [ARG]: the first instance of the script, the operation, its argument.
struct Call {
    // read_call returns only with script and operation both set, which is why the handler uses
    // them without a test.
    platform::Script* script = nullptr;
    const platform::OperationInfo* operation = nullptr;
    platform::OpArg arg;
};
Call read_call(Session& s, const Command& c) {
    arity(c, 3);
    const std::string& target = word(c, 1, "Script.operation");
    // The first point splits the name, so anything after it, further points included, belongs to
    // the operation.
    const auto dot = target.find('.');
    if (dot == std::string::npos) bad(c, "expected Script.operation");
    const auto* info = platform::ScriptRegistry::instance().find(target.substr(0, dot));
    if (!info) bad(c, fmt::format("unknown script {}", target.substr(0, dot)));
    Call call;
    // The script class, then the operation, then an instance in the scene are looked up in turn,
    // so the message names the first part that is wrong.
    call.operation = info->operation(target.substr(dot + 1));
    if (!call.operation) bad(c, fmt::format("{} has no operation {}", info->name, target.substr(dot + 1)));
    call.script = first_instance(s.runtime().scene_root(), *info);
    if (!call.script) bad(c, fmt::format("no {} in scene {}", info->name, s.runtime().scene_index()));
    using K = platform::OpArg::Kind;
    // The operation decides what the third word means: None refuses one, Int needs an integer and
    // Object needs a reference that resolves to an object.
    call.arg.kind = call.operation->arg;
    if (call.arg.kind == K::None && c.words.size() > 2) bad(c, fmt::format("{} takes no argument", target));
    if (call.arg.kind == K::Int) call.arg.int_value = int(integer(c, word(c, 2, "an integer argument"), "ARG"));
    if (call.arg.kind == K::Object) call.arg.object_value = s.require(c, word(c, 2, "an object argument"));
    return call;
}
// As from a button: what the operation raises is logged and the session goes on.
void call(Session& s, const Command&, Call call) {
    // ScriptError is a std::exception too, so one raised inside the operation is also logged here
    // and does not reach the session as a refused line.
    try {
        call.operation->invoke(*call.script, call.arg);
    } catch (const std::exception& e) {
        s.runtime().log(e.what(), true);
    }
}

struct Drag {
    platform::Object* object = nullptr;
    platform::Vec2 delta;
};
// All three words are required. Unlike press and scroll, neither the reader nor the handler asks
// whether the object is shown.
Drag read_drag(Session& s, const Command& c) {
    arity(c, 4);
    Drag d;
    d.object = s.require(c, word(c, 1, "REF"));
    d.delta.x = float(number(c, word(c, 2, "DX"), "DX"));
    d.delta.y = float(number(c, word(c, 3, "DY"), "DY"));
    return d;
}
void drag(Session& s, const Command&, Drag d) { s.runtime().drag(*d.object, d.delta); }

struct Scroll {
    platform::Object* object = nullptr;
    float dy = 0;
};
Scroll read_scroll(Session& s, const Command& c) {
    arity(c, 3);
    // Tested before REF is resolved, so without the drawing module the line is refused for that
    // reason whatever it names. The handler relies on this test.
    if (!s.screen().scroll) bad(c, "scroll: the layout needs the drawing module, not available in this build");
    Scroll sc;
    sc.object = s.require(c, word(c, 1, "REF"));
    sc.dy = float(number(c, word(c, 2, "DY"), "DY"));
    return sc;
}
// The column as a finger moves it, the screen following at once.
void scroll(Session& s, const Command& c, Scroll sc) {
    // The words are well formed by now and only the object's state is wrong, so the refusal is
    // made in the handler and comes without the usage.
    if (!sc.object->active_in_hierarchy()) bad(c, fmt::format("{} is not shown", sc.object->path()));
    if (const std::string error = s.screen().scroll(*sc.object, sc.dy); !error.empty()) bad(c, error);
}

std::string read_key(Session& s, const Command& c) {
    arity(c, 2);
    const std::string& key = word(c, 1, "a key");
    // The back key is let through because it works without the keyboard function; for any other
    // key the handler counts on that function being set.
    if (key != "back" && !s.screen().key)
        bad(c, "key: the keyboard needs the drawing module, not available in this build");
    return key;
}
// The back key goes to the screen first (the share sheet, a full-screen ad), as in the window.
void key(Session& s, const Command& c, std::string key) {
    if (key == "back") {
        // Escape is queued for the game only when the screen has no back function or that function
        // returns false, meaning it did not use the key.
        if (!s.screen().back || !s.screen().back()) s.runtime().queue_key_down(platform::KeyCode::Escape);
        return;
    }
    if (const std::string error = s.screen().key(key); !error.empty()) bad(c, error);
}

// The screen's pointer function, where there is one, runs before the press is queued for the
// runtime. No object is named, so no hit test is asked for here.
void tap(Session& s, const Command&, None) {
    if (s.screen().pointer) s.screen().pointer();
    s.runtime().queue_pointer_down();
}

// Shared by activate and deactivate. The object need not be shown, or activate could not reach a
// hidden one.
platform::Object* read_ref(Session& s, const Command& c) {
    arity(c, 2);
    return s.require(c, word(c, 1, "REF"));
}
// As the engine's own call: routines on the object and under it end, scripts see their hide or
// show.
void deactivate(Session&, const Command&, platform::Object* o) { o->set_active(false); }
void activate(Session&, const Command&, platform::Object* o) { o->set_active(true); }

double read_background(Session&, const Command& c) {
    arity(c, 2);
    // The general limit is lifted so that the range check below answers for large values with its
    // own bounds; 0 is allowed.
    const double seconds = number(c, word(c, 1, "SECONDS"), "SECONDS", std::numeric_limits<double>::max());
    if (seconds < 0 || seconds > max_background_seconds)
        bad(c, fmt::format("SECONDS must be from 0 to {} (115 days), got '{}'", max_background_seconds,
                           excerpt(c.words[1].text)));
    return seconds;
}
// Between two frames: transfers under way end first (they take no virtual time), then the
// outside world lives through the time away.
void background(Session& s, const Command&, double seconds) {
    services::files::wait_idle(5.0);
    s.env().spend_in_background(seconds);
}

// The controls of a service: the file requests ("requests …"), the ad simulator ("ads …"), the
// desktop Java bridge ("java …"); each reads its own words.
std::vector<std::string> read_control(Session&, const Command& c) {
    // The command's name is left out and quoting is already resolved, so a quoted "a b" arrives as
    // one argument.
    std::vector<std::string> args;
    for (std::size_t i = 1; i < c.words.size(); ++i) args.push_back(c.words[i].text);
    return args;
}
void control(Session&, const Command& c, std::vector<std::string> args) {
    const std::string& service = c.words[0].text;
    // The command's own name selects the service, which lets three table rows share this handler.
    // The answer has three cases: no value when nothing handles the service, an empty text for
    // success, and any other text as the error to report.
    auto answer = platform::Controls::instance().handle(service, args);
    if (!answer) bad(c, fmt::format("{}: this control is not available in this build", service));
    if (!answer->empty()) bad(c, *answer);
}

std::string read_screenshot(Session& s, const Command& c) {
    arity(c, 2);
    // Refusing here lets the handler call the screenshot function without testing it again.
    if (!s.screen().screenshot) bad(c, "screenshot: rendering is not available in this build");
    return word(c, 1, "FILE");
}
void screenshot(Session& s, const Command& c, std::string file) {
    if (const std::string error = s.screen().screenshot(file); !error.empty()) bad(c, error);
}

// print REF | accessibility | announced.
using Printed = std::variant<platform::Object*, engine::AccessibleTree, engine::Heard>;
Printed read_print(Session& s, const Command& c) {
    arity(c, 2);
    // The two fixed words win over an object of the same name. This call to word also proves that
    // the second word exists, so the lines below index it directly.
    if (word(c, 1, "REF") == "accessibility") return s.accessibility(c);
    if (c.words[1].text == "announced") return s.announcements(c);
    return s.require(c, c.words[1].text);
}
// Builds one line: path, flags and position, then a part for each component the object has, then
// its scripts as name{field=value, ...}. Here active is the object's own flag and shown is the
// state that press and scroll check. Scripts the registry does not know and static fields are left
// out.
std::string state_of(const platform::Object& o) {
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
// The tree's text is written as it comes and flushed. With nothing announced, nothing is printed.
// The last branch takes the one remaining alternative, so a new type in Printed needs its own
// branch or std::get throws.
void print(Session& s, const Command&, Printed what) {
    if (auto* tree = std::get_if<engine::AccessibleTree>(&what))
        s.out() << engine::describe(*tree) << std::flush;
    else if (auto* heard = std::get_if<engine::Heard>(&what))
        for (const auto& a : heard->said) s.out() << fmt::format("announced: {}\n", a.text);
    else
        s.out() << state_of(*std::get<platform::Object*>(what)) << "\n";
}

// expect does its own reading in check_expectation, so the line is passed on whole and its errors
// come without the usage from reads.
const Command& whole_line(Session&, const Command& c) { return c; }
void expect(Session& s, const Command&, const Command& c) { check_expectation(s, c); }

// A new command needs a row here whose handler accepts what its reader returns. The order is also
// the one in which the message for an unknown command lists the names.
const SessionCommand commands[] = {
    {"advance", "SECONDS", &reads<read_advance, advance>},
    {"frames", "N", &reads<read_frames, frames>},
    {"fps", "N", &reads<read_fps, fps>},
    {"language", "NAME", &reads<read_language, language>},
    {"platform", "NAME", &reads<read_platform, set_platform>},
    {"display", "W H [DENSITY]", &reads<read_display, display>},
    {"insets", "T B L R", &reads<read_insets, insets>},
    {"font-scale", "F", &reads<read_font_scale, font_scale>},
    {"load", "N", &reads<read_load, load>},
    {"press", "REF", &reads<read_press, press>},
    {"call", "Script.operation [ARG]", &reads<read_call, call>},
    {"drag", "REF DX DY", &reads<read_drag, drag>},
    {"scroll", "REF DY", &reads<read_scroll, scroll>},
    {"key", "KEY", &reads<read_key, key>},
    {"tap", "", &reads<no_words, tap>},
    {"deactivate", "REF", &reads<read_ref, deactivate>},
    {"activate", "REF", &reads<read_ref, activate>},
    {"background", "SECONDS", &reads<read_background, background>},
    {"requests", "…", &reads<read_control, control>},
    {"ads", "…", &reads<read_control, control>},
    {"java", "…", &reads<read_control, control>},
    {"screenshot", "FILE", &reads<read_screenshot, screenshot>},
    {"print", "REF | accessibility | announced", &reads<read_print, print>},
    {"expect", "…", &reads<whole_line, expect>},
};

// The match is exact and case-sensitive; an unknown name gives null, which run_command turns into
// a refusal.
const SessionCommand* find(std::string_view name) {
    for (const auto& c : commands)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

std::span<const SessionCommand> session_commands() { return commands; }

const SessionCommand* find_command(std::string_view name) { return find(name); }

// The command must have at least one word, which parse_line ensures by returning no command for
// blank lines and comments.
void run_command(Session& session, const Command& c) {
    const std::string& name = c.words[0].text;
    const SessionCommand* command = find_command(name);
    if (!command) {
        std::vector<std::string> names;
        std::string list;
        for (const auto& k : commands) {
            names.emplace_back(k.name);
            list += fmt::format("{}{}", list.empty() ? "" : ", ", k.name);
        }
        // A near match is suggested alone; without one the message lists every command. Both calls
        // to bad throw, so the code after this block has a valid command.
        if (auto near = hosts::common::nearest_flag(name, names))
            bad(c, fmt::format("unknown command '{}'; did you mean {}?", excerpt(name), *near));
        bad(c, fmt::format("unknown command '{}'; the commands are {}", excerpt(name), list));
    }
    command->run(session, c);
}

}  // namespace hosts::headless
