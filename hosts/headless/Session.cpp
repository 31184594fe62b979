/*
 * Runs session commands one at a time against the app and lets the screen follow after each
 * command and each frame. Commands act on the session through its clock, its object lookup and the
 * optional Screen hooks. A failed expectation is counted and the session goes on, while a line
 * that cannot be read or run ends it by an exception. References to objects go through resolve,
 * which explains a miss in text that require turns into a refusal.
 */
#include "hosts/headless/Session.h"

#include <fmt/format.h>

#include <istream>
#include <ostream>

#include "engine/NumberText.h"
#include "engine/ObjectPath.h"
#include "hosts/headless/SceneQuery.h"
#include "hosts/headless/SessionCommands.h"
#include "hosts/headless/SessionWords.h"
#include "platform/Registry.h"

namespace hosts::headless {

Session::Session(hosts::common::AppEnvironment& env, std::ostream& out, Screen screen)
    : env_(env), rt_(env.runtime()), out_(out), screen_(std::move(screen)) {
    // The screen starts before the first follow, which shows it the app's state ahead of any
    // command.
    if (screen_.start) screen_.start(env.ad_simulator());
    if (screen_.open_share) env.set_clipboard(screen_.open_share);
    follow();
}

int Session::run(const std::vector<Command>& commands) {
    for (const auto& c : commands) step(c);
    return result();
}

int Session::run(std::istream& in, const std::string& name) {
    std::string line;
    std::size_t length = 0;
    // The number goes up for every line read, including those that hold no command, so messages
    // match the script's own lines.
    for (int number = 1; read_line(in, line, length); ++number) {
        if (length > max_line_bytes) throw too_long(name, number, length);
        if (auto c = parse_line(std::move(line), number, name)) step(*c);
    }
    return result();
}

// Each command is followed by the screen, as the window draws after the input it handles.
void Session::step(const Command& c) {
    run_command(*this, c);
    follow();
    // Reached only when the command did not throw.
    out_ << std::flush;
}

void Session::follow() {
    if (screen_.follow) screen_.follow();
}

void Session::fail(const Command& c, const std::string& what) {
    ++failures_;
    out_ << fmt::format("expect failed: {}: {}\n", c.line, what) << std::flush;
}

// At 50 frames per second each frame advances the app by 0.02 seconds. A drag lasts through all
// the frames and ends after the last one; a count of zero runs no frame but still ends it.
// Quitting returns at once and leaves the drag as it is.
void Session::run_frames(long long count) {
    for (long long i = 0; i < count; ++i) {
        rt_.run_frame(1.0 / clock_.fps());
        follow();
        if (rt_.quit_requested()) return;
    }
    rt_.end_drag();
}

// Accepts "/path", "Script", "Script.field" and "Script.field[N]". For "Shop.items[2]" the class
// is "Shop", the field "items" and the index 2; without brackets the index is 0.
platform::Object* Session::resolve(const std::string& ref, std::string& error) const {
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
    // May be null here without being an error yet, since a static field needs no instance.
    platform::Script* s = first_instance(root, *info);
    if (dot == std::string::npos) {
        if (!s) error = fmt::format("no {} in scene {}", cls, rt_.scene_index());
        return s ? s->object() : nullptr;
    }
    std::string field = ref.substr(dot + 1);
    int index = 0;
    if (auto b = field.find('['); b != std::string::npos) {
        // Testing for the closing bracket first keeps the length from wrapping below zero:
        // "items[2]" has 8 characters with the bracket at 5, which leaves 1 digit.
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
    platform::Object* o = resolve(ref, error);
    if (!o) bad(c, error);
    return o;
}

engine::AccessibleTree Session::accessibility(const Command& c) const {
    // Relies on bad not returning, as the hook called next would be empty.
    if (!screen_.accessibility) bad(c, "the accessibility tree needs the drawing module, not available in this build");
    return screen_.accessibility();
}

engine::Heard Session::announcements(const Command& c) const {
    if (!screen_.announcements) bad(c, "announcements need the drawing module, not available in this build");
    return screen_.announcements();
}

// Gives the missing module as a reason instead of refusing the line, so a build without it never
// reports an object as tappable.
std::string Session::tap_refusal(platform::Object& object) const {
    if (!screen_.tap_refusal) return "taps need the drawing module, not available in this build";
    return screen_.tap_refusal(object);
}

}  // namespace hosts::headless
