/*
 * Checks one `expect` command of a headless session against the running program: its scene,
 * objects, class-wide fields, trace, files and accessibility tree. check_expectation() looks the
 * form's name up in a table and calls that form's check, which reads its words, then the live
 * state, and says nothing when they agree. An expectation that is not met goes to Session::fail; a
 * command that is malformed or names something unknown goes to bad(), and the checks count on
 * bad() not returning. The trace and announced forms also move marks kept in the session, so the
 * order of those commands matters.
 */
#include "hosts/headless/Expectations.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/Accessibility.h"
#include "engine/AccessibleNames.h"
#include "engine/NumberText.h"
#include "engine/Trace.h"
#include "hosts/common/DisplayModule.h"
#include "hosts/headless/Invariants.h"
#include "hosts/headless/SceneQuery.h"
#include "hosts/headless/SessionWords.h"
#include "platform/Registry.h"

namespace hosts::headless {

namespace fs = std::filesystem;

namespace {

// The object word `i` names; none (and the expectation failed, saying why) when there is none.
platform::Object* object(Session& s, const Command& c, std::size_t i) {
    // An object that cannot be resolved fails the expectation here, so callers just return on null
    // and add no message of their own.
    std::string error;
    platform::Object* o = s.resolve(word(c, i, "REF"), error);
    if (!o) s.fail(c, error);
    return o;
}

// The bytes of a regular file; not ok for anything else (a folder, a FIFO, a device).
std::vector<std::uint8_t> read_file(const std::string& path, bool& ok) {
    // With an error code the test does not throw: a missing path simply gives false.
    std::error_code ec;
    ok = fs::is_regular_file(path, ec);
    if (!ok) return {};
    std::ifstream in(path, std::ios::binary);
    // Taken after opening, before any byte is read: an empty file that opens is ok and gives an
    // empty vector, which only `ok` tells apart from a failure.
    ok = bool(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first part found decides: an object with both an image and a label gives the image's colour,
// and the label's is never looked at. None of the four gives no colour, which is different from
// black.
std::optional<platform::Colour> colour_of(const platform::Object& o) {
    if (o.image()) return o.image()->colour();
    if (o.label()) return o.label()->colour();
    if (o.raw_image()) return o.raw_image()->colour();
    if (o.renderer()) return o.renderer()->material_colour();
    return std::nullopt;
}

// The word counts given to arity() include `expect` and the form itself: `expect scene 2` is three
// words, and the first argument is word 2.
void expect_scene(Session& s, const Command& c, const std::string&) {
    arity(c, 3);
    const long long n = integer(c, word(c, 2, "N"), "N");
    if (s.runtime().scene_index() != n)
        s.fail(c, fmt::format("expected scene {}, found scene {}", n, s.runtime().scene_index()));
}

// Serves both `visible` and `hidden`; the form only picks which answer is wanted. The two are
// opposites, so on a mismatch the state found is the one not asked for.
void expect_shown(Session& s, const Command& c, const std::string& form) {
    arity(c, 3);
    if (auto* o = object(s, c, 2)) {
        const bool want = form == "visible";
        if (o->active_in_hierarchy() != want)
            s.fail(c, fmt::format("expected {} {}, found it {}", o->path(), form, want ? "hidden" : "visible"));
    }
}

// Compares the whole set of slots in view, not just the named ones: with s1 and s3 showing,
// `panels Script s1` fails. The first instance of the script under the scene's root is the one
// examined.
void expect_panels(Session& s, const Command& c, const std::string&) {
    const std::string& cls = word(c, 2, "Script");
    const auto* info = platform::ScriptRegistry::instance().find(cls);
    if (!info) bad(c, fmt::format("unknown script {}", cls));
    platform::Script* holder = first_instance(s.runtime().scene_root(), *info);
    if (!holder) return s.fail(c, fmt::format("no {} in scene {}", cls, s.runtime().scene_index()));
    std::vector<std::string> want;
    for (std::size_t i = 3; i < c.words.size(); ++i) want.push_back(c.words[i].text);
    if (want.empty()) bad(c, "panels expects slot names or 'none'");
    // Only a lone `none` stands for the empty set. Next to a slot name it stays in the list and is
    // refused below as a slot that does not exist.
    if (want == std::vector<std::string>{"none"}) want.clear();
    auto slot_number = [](const std::string& n) {
        // Gives the slot's number, or 0 for what is no slot, which works as a "no" because slots
        // count from 1: `s12` gives 12, `x3` and `s0` give 0.
        const auto k =
            n.size() > 1 && n[0] == 's' ? engine::parse_integer(std::string_view(n).substr(1)) : std::nullopt;
        return k && *k >= 1 && *k <= panel_slots ? int(*k) : 0;
    };
    // Checked before sorting, so the comparison below only meets names with a real slot number.
    for (const auto& w : want)
        if (!slot_number(w) || !info->field(w)) bad(c, fmt::format("{} has no slot {} (slots are s1 to s18)", cls, w));
    // The script must have a field for each slot, not only for those the command names, before
    // panels_in_view() is asked about it.
    for (int k = 1; k <= panel_slots; ++k)
        if (!info->field(fmt::format("s{}", k))) bad(c, fmt::format("{} has no slot s{}", cls, k));
    std::vector<std::string> shown;
    for (int k : panels_in_view(*info, holder)) shown.push_back(fmt::format("s{}", k));
    std::vector<std::string> sorted_want = want;
    // Slots may be named in any order. They are sorted by number because as text `s10` would come
    // before `s2`, while the list of shown slots is expected in number order.
    std::sort(sorted_want.begin(), sorted_want.end(),
              [&](const auto& a, const auto& b) { return slot_number(a) < slot_number(b); });
    if (sorted_want != shown) {
        auto join = [](const std::vector<std::string>& v) {
            std::string text;
            for (const auto& x : v) text += fmt::format("{}{}", text.empty() ? "" : " ", x);
            return text.empty() ? std::string("none") : text;
        };
        s.fail(c, fmt::format("expected panels {} shown, found {}", join(sorted_want), join(shown)));
    }
}

// Takes either a quoted text or `= Class.field`, which compares the label with what a class-wide
// field holds at this moment.
void expect_text(Session& s, const Command& c, const std::string&) {
    platform::Object* o = object(s, c, 2);
    if (!o) return;
    if (!o->label()) return s.fail(c, fmt::format("{} has no label", o->path()));
    std::string want;
    // The equals sign must be unquoted to mean a field: a quoted one is plain text and goes to the
    // other branch.
    if (c.words.size() == 5 && c.words[3].text == "=" && !c.words[3].quoted) {
        const std::string& ref = c.words[4].text;
        // Split at the first dot: `Game.score` is field `score` of class `Game`. Without a dot the
        // whole word is looked up as a class, and the test on `dot` then leaves the field null.
        const auto dot = ref.find('.');
        const auto* info = platform::ScriptRegistry::instance().find(ref.substr(0, dot));
        const auto* f = info && dot != std::string::npos ? info->field(ref.substr(dot + 1)) : nullptr;
        if (!f || !f->is_static) bad(c, fmt::format("{} is not a class-wide field", ref));
        // Null stands for "no instance", which is why a field that is not static has been refused
        // just above.
        want = f->text(nullptr);
    } else {
        arity(c, 4);
        if (c.words.size() < 4 || !c.words[3].quoted) bad(c, "text expects a quoted \"TEXT\" or = Class.field");
        want = c.words[3].text;
    }
    if (o->label()->text() != want)
        s.fail(c, fmt::format("expected text \"{}\" on {}, found \"{}\"", want, o->path(), o->label()->text()));
}

void expect_fill(Session& s, const Command& c, const std::string&) {
    arity(c, 4);
    const double want = number(c, word(c, 3, "NUMBER"), "NUMBER");
    if (auto* o = object(s, c, 2)) {
        if (!o->image()) return s.fail(c, fmt::format("{} has no image", o->path()));
        // The tolerance takes up rounding: for 0.3, a fill of 0.3000005 passes and 0.300002 fails.
        // The message prints seven decimals so that a difference just past the limit can still be
        // seen.
        if (std::abs(o->image()->fill_amount() - want) > 1e-6)
            s.fail(c, fmt::format("expected fill {} on {}, found {:.7f}", word(c, 3, ""), o->path(),
                                  o->image()->fill_amount()));
    }
}

void expect_colour(Session& s, const Command& c, const std::string&) {
    arity(c, 4);
    auto want = platform::Colour::parse_html(word(c, 3, "#RRGGBB"));
    if (!want) bad(c, "colour expects #RRGGBB");
    if (auto* o = object(s, c, 2)) {
        auto have = colour_of(*o);
        if (!have) return s.fail(c, fmt::format("{} has no image, label or renderer", o->path()));
        // Compared in their written form, so a difference too fine for to_html() to show does not
        // count, and the case of the digits in the command does not matter.
        if (have->to_html() != want->to_html())
            s.fail(c, fmt::format("expected colour {} on {}, found {}", want->to_html(), o->path(), have->to_html()));
    }
}

void expect_position(Session& s, const Command& c, const std::string&) {
    arity(c, 5);
    const double x = number(c, word(c, 3, "X"), "X"), y = number(c, word(c, 4, "Y"), "Y");
    if (auto* o = object(s, c, 2)) {
        const auto p = o->local_position();
        // Each axis is compared on its own: off by 0.00005 passes, by 0.0002 fails. The position
        // is the local one, and only x and y are looked at.
        if (std::abs(p.x - x) > 1e-4 || std::abs(p.y - y) > 1e-4)
            s.fail(c, fmt::format("expected position ({}, {}) of {}, found ({}, {})", x, y, o->path(), p.x, p.y));
    }
}

// Compares texts, not numbers: a field whose text is `1` does not equal `1.0`. The value has to be
// written the way the field prints itself.
void expect_value(Session& s, const Command& c, const std::string&) {
    arity(c, 4);
    const std::string& ref = word(c, 2, "Class.field");
    const auto dot = ref.find('.');
    const auto* info = platform::ScriptRegistry::instance().find(ref.substr(0, dot));
    const auto* f = info && dot != std::string::npos ? info->field(ref.substr(dot + 1)) : nullptr;
    if (!f) bad(c, fmt::format("unknown field {}", ref));
    if (!f->is_static) bad(c, fmt::format("{} is not class-wide", ref));
    const std::string have = f->text(nullptr);
    const std::string& want = word(c, 3, "VALUE");
    if (have != want) s.fail(c, fmt::format("expected {} = {}, found {}", ref, want, have));
}

// Serves `trace` and `no-trace`. Both search only the lines after the session's mark, the index of
// the last line a `trace` matched, so successive `trace` commands must match in the order the
// lines were written.
void expect_trace(Session& s, const Command& c, const std::string& form) {
    const auto& lines = engine::Trace::instance().lines();
    arity(c, 3);
    if (c.words.size() < 3 || !c.words[2].quoted) bad(c, fmt::format("{} expects a quoted \"LINE\"", form));
    const std::string& pattern = c.words[2].text;
    long long found = -1;
    for (std::size_t i = std::size_t(s.trace_mark() + 1); i < lines.size(); ++i)
        if (glob_match(pattern, lines[i])) {
            found = (long long)i;
            break;
        }
    if (form == "trace") {
        if (found < 0) {
            std::string tail;
            for (std::size_t i = std::size_t(std::max<long long>(s.trace_mark() + 1, (long long)lines.size() - 5));
                 i < lines.size(); ++i)
                tail += fmt::format("\n    {}", lines[i]);
            s.fail(c, fmt::format("expected a trace line \"{}\" after the last match, found none (latest lines:{})",
                                  pattern, tail.empty() ? " none" : tail));
        } else {
            // Only a matched `trace` moves the mark. A failed one, or a `no-trace`, leaves it, so
            // the next command searches the same lines again.
            s.trace_mark() = found;
        }
    } else if (found >= 0) {
        s.fail(c, fmt::format("expected no trace line \"{}\", found \"{}\"", pattern, lines[std::size_t(found)]));
    }
}

void expect_file(Session& s, const Command& c, const std::string& form) {
    const std::string& where = word(c, 2, "persistent or gallery");
    const std::string& name = word(c, 3, "NAME");
    // Two dots anywhere are refused, even inside a name such as `a..b`, not only as a folder step.
    if (name.find("..") != std::string::npos) bad(c, "NAME may not contain '..'");
    if (c.words.size() == 6 && c.words[5].text.find("..") != std::string::npos)
        bad(c, "asset NAME may not contain '..'");
    std::string path;
    if (where == "persistent")
        path = s.env().folders().persistent + "/" + name;
    else if (where == "gallery")
        path = s.env().folders().gallery + "/" + name;
    else
        bad(c, "expected 'persistent' or 'gallery'");
    std::error_code ec;
    const bool exists = fs::is_regular_file(path, ec);
    // A missing file, or a path through something that is not a folder, is an ordinary "not
    // there". Any other error leaves the question open, and without this `no-file` would pass on a
    // folder that could not be read.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        bad(c, fmt::format("cannot look for {} {}: {}", where, excerpt(name), ec.message()));
    if (form == "no-file") {
        arity(c, 4);
        if (exists) s.fail(c, fmt::format("expected no file {} {}, found one", where, name));
        return;
    }
    if (!exists) return s.fail(c, fmt::format("expected file {} {}, found none", where, name));
    // The word count selects the comparison: four words ask only that the file exists, a fifth is
    // its size in bytes, and `asset NAME` makes six and compares the contents with a streaming
    // asset.
    if (c.words.size() == 5) {
        const long long want = integer(c, c.words[4].text, "BYTES", 0, std::numeric_limits<long long>::max());
        const auto size = (long long)fs::file_size(path, ec);
        if (size != want) s.fail(c, fmt::format("expected {} {} of {} bytes, found {}", where, name, want, size));
    } else if (c.words.size() == 6 && c.words[4].text == "asset") {
        bool ok_have = false, ok_want = false;
        const auto have = read_file(path, ok_have);
        const auto want = read_file(s.env().folders().streaming + "/" + c.words[5].text, ok_want);
        if (!ok_want) bad(c, fmt::format("no streaming asset {}", c.words[5].text));
        if (have != want)
            s.fail(c, fmt::format("expected {} {} to equal asset {}, found {} bytes that differ", where, name,
                                  c.words[5].text, have.size()));
    } else {
        arity(c, 4);
    }
}

void expect_invariants(Session& s, const Command& c, const std::string&) {
    arity(c, 2);
    try {
        // A result here is a broken invariant, reported by its name and what was found; no result
        // means that they hold.
        if (auto v = Invariants(s.env()).check()) s.fail(c, fmt::format("{}: {}", v->invariant, v->what));
    } catch (const hosts::common::DisplayModuleError& e) {
        // A display module error means that the check could not be made, so it is not reported as
        // a broken invariant.
        bad(c, e.what());
    }
}

// Collects matches parents first, by exact name: `*` has no special meaning here. The pointers
// lead into the tree passed in, so that tree has to outlive them.
void find_named(const engine::AccessibleNode& n, const std::string& name,
                std::vector<const engine::AccessibleNode*>& out) {
    if (n.name == name) out.push_back(&n);
    for (const auto& c : n.children) find_named(c, name, out);
}

// `expect accessible "NAME" [ROLE] [STATE...]`: a node of that name (and role) in every one of
// those states; `no-accessible "NAME" [ROLE]`: none.
void expect_accessible(Session& s, const Command& c, const std::string& form) {
    const bool want = form == "accessible";
    if (c.words.size() < 3 || !c.words[2].quoted) bad(c, "accessible expects a quoted \"NAME\"");
    const std::string& name = c.words[2].text;
    std::optional<engine::AccessibleRole> role;
    std::vector<engine::AccessibleState> states;
    for (std::size_t i = 3; i < c.words.size(); ++i) {
        const std::string& w = c.words[i].text;
        // Only the word right after the name can be a role. If it is not one, `role` stays empty
        // and the word is tried as a state, so the role can be left out.
        if (i == 3)
            if ((role = engine::role_named(w))) continue;
        const auto state = engine::state_named(w);
        if (!state)
            bad(c, fmt::format("'{}' is no role ({}) or state ({})", w, engine::role_names(), engine::state_names()));
        states.push_back(*state);
    }
    if (!want && !states.empty()) bad(c, "no-accessible takes a name and a role, no states");
    // Kept in a local for the whole check: the nodes collected below are pointers into it.
    const engine::AccessibleTree tree = s.accessibility(c);
    std::vector<const engine::AccessibleNode*> named;
    find_named(tree.root, name, named);
    std::erase_if(named, [&](const engine::AccessibleNode* n) { return role && n->role != *role; });
    const std::string what = fmt::format("\"{}\"{}", name, role ? std::string(" ") + c.words[3].text : "");
    if (!want) {
        if (!named.empty()) s.fail(c, fmt::format("expected nothing accessible named {}, found one", what));
        return;
    }
    if (named.empty()) {
        s.fail(c, fmt::format("expected {} in the accessibility tree, found none; the tree:\n{}", what,
                              engine::describe(tree)));
        return;
    }
    // One node must have all the states by itself: two nodes of the same name, one selected and
    // the other focused, do not satisfy `selected focused`. With no states given, the first node
    // is enough.
    for (const auto* n : named) {
        bool all = true;
        for (const auto state : states) all = all && engine::in_state(*n, state);
        if (all) return;
    }
    std::string found;
    for (const auto state : states) found += fmt::format(" {}", engine::state_name(state));
    s.fail(c, fmt::format("expected {} to be{}, it is not; the tree:\n{}", what, found, engine::describe(tree)));
}

// `expect announced "TEXT"`: a listener heard TEXT (`*` matches any run of characters) after
// what the previous `expect announced` matched.
void expect_announced(Session& s, const Command& c, const std::string&) {
    arity(c, 3);
    if (!c.words[2].quoted) bad(c, "announced expects a quoted \"TEXT\"");
    const std::string& pattern = c.words[2].text;
    const engine::Heard heard = s.announcements(c);
    // A reference: assigning to it below moves the session's own mark.
    long long& mark = s.announced_mark();
    // Indices count from the first announcement heard; what is older than the record kept is
    // looked for no more.
    const std::size_t from = std::size_t(std::max<long long>(mark + 1, (long long)heard.first)) - heard.first;
    // With a mark of 12 and a record that begins at announcement 10, the search starts at entry 3,
    // which is number 13. With a mark of 6 it starts at entry 0, since 7 to 9 are no longer kept.
    for (std::size_t i = from; i < heard.said.size(); ++i)
        if (glob_match(pattern, heard.said[i].text)) {
            // Stored as a number counted from the first announcement, not as a place in the
            // record, so it stays right when older entries are dropped.
            mark = (long long)(heard.first + i);
            return;
        }
    std::string since;
    for (std::size_t i = from; i < heard.said.size(); ++i) since += fmt::format("\n    {}", heard.said[i].text);
    s.fail(c, fmt::format("expected \"{}\" announced after the last match, heard{}", pattern,
                          since.empty() ? " nothing" : since));
}

// `expect focused "NAME" [ROLE]`: the focus is on a node of that name (and role).
void expect_focused(Session& s, const Command& c, const std::string&) {
    if (c.words.size() < 3 || !c.words[2].quoted) bad(c, "focused expects a quoted \"NAME\"");
    std::optional<engine::AccessibleRole> role;
    if (c.words.size() > 3) {
        arity(c, 4);
        role = engine::role_named(c.words[3].text);
        if (!role) bad(c, fmt::format("'{}' is no role ({})", c.words[3].text, engine::role_names()));
    }
    const engine::AccessibleTree tree = s.accessibility(c);
    const engine::AccessibleNode* focused = nullptr;
    auto find = [&](auto&& self, const engine::AccessibleNode& n) -> void {
        // The walk goes on after a hit, and a later one replaces it: if a node and one of its
        // descendants both have the flag, the descendant is taken.
        if (n.focused) focused = &n;
        for (const auto& ch : n.children) self(self, ch);
    };
    find(find, tree.root);
    if (focused && focused->name == c.words[2].text && (!role || focused->role == *role)) return;
    s.fail(c, fmt::format("expected the focus on \"{}\"{}, found it on {}", c.words[2].text,
                          role ? " " + c.words[3].text : std::string(),
                          focused ? fmt::format("{} \"{}\"", engine::role_name(focused->role), focused->name)
                                  : std::string("nothing")));
}

// `expect tappable REF`: a tap where a finger would tap it presses its button;
// `expect untappable REF "REASON"`: it does not, for that reason (`*` matches any run).
void expect_tappable(Session& s, const Command& c, const std::string& form) {
    const bool want = form == "tappable";
    if (want)
        arity(c, 3);
    else if (c.words.size() != 4 || !c.words[3].quoted)
        bad(c, "untappable expects REF and a quoted \"REASON\"");
    platform::Object* o = object(s, c, 2);
    if (!o) return;
    // Refused for both forms, so `untappable` cannot pass merely because the object has no button.
    if (!o->button()) bad(c, fmt::format("{} has no button", o->path()));
    // Empty means that the tap presses the button. An object that is not shown gets its reason
    // here, without asking the session, and `untappable` can match that text like any other
    // reason.
    const std::string refusal =
        o->active_in_hierarchy() ? s.tap_refusal(*o) : std::string("not shown, so it cannot be tapped");
    // The three conditions below exclude each other, so one command fails at most once.
    if (want && !refusal.empty())
        s.fail(c, fmt::format("expected a tap on {} to press it, found it {}", o->path(), refusal));
    if (!want && refusal.empty())
        s.fail(c, fmt::format("expected a tap on {} to be refused ({}), found it pressed", o->path(), c.words[3].text));
    if (!want && !refusal.empty() && !glob_match(c.words[3].text, refusal))
        s.fail(c,
               fmt::format("expected a tap on {} to be refused: {}, found it {}", o->path(), c.words[3].text, refusal));
}

// A form's name and its check. The name is passed on to the check, which lets a pair such as
// `file` and `no-file` share one function.
struct Form {
    std::string_view name;
    void (*check)(Session& s, const Command& c, const std::string& form);
};

// Every form, in the order the docs list them.
const Form forms[] = {
    {"scene", &expect_scene},
    {"visible", &expect_shown},
    {"hidden", &expect_shown},
    {"accessible", &expect_accessible},
    {"no-accessible", &expect_accessible},
    {"focused", &expect_focused},
    {"announced", &expect_announced},
    {"tappable", &expect_tappable},
    {"untappable", &expect_tappable},
    {"panels", &expect_panels},
    {"text", &expect_text},
    {"fill", &expect_fill},
    {"colour", &expect_colour},
    {"position", &expect_position},
    {"value", &expect_value},
    {"trace", &expect_trace},
    {"no-trace", &expect_trace},
    {"file", &expect_file},
    {"no-file", &expect_file},
    {"invariants", &expect_invariants},
};

}  // namespace

// The way in from outside: word 1 selects the check. An unknown form is answered with the list of
// known ones, built from the same table, so a form added there is both found and listed.
void check_expectation(Session& session, const Command& c) {
    const std::string& form = word(c, 1, "an expectation");
    for (const Form& f : forms)
        if (f.name == form) return f.check(session, c, form);
    std::string names;
    for (const Form& f : forms) names += fmt::format("{}{}", names.empty() ? "" : ", ", f.name);
    bad(c, fmt::format("unknown expectation '{}'; the expectations are {}", form, names));
}

}  // namespace hosts::headless
