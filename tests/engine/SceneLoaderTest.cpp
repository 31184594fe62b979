// Scene files: building, templates and every validation error with file, path and field.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestScene.h"
#include "engine/SceneLoader.h"
#include "platform/Registry.h"

namespace {

// Stands in for an app's script: object and component references, a number and a list for scenes
// to fill in. Of the single references only target is required. Several button cases give nothing
// but target and expect the button's error, so leaving out count or labels does not stop a load.
struct Holder : platform::Script {
    platform::Object* target = nullptr;
    platform::Image* picture = nullptr;
    platform::Object* spare = nullptr;
    int count = 0;
    std::vector<platform::Label*> labels;
    void go() {}
    void jump(int) {}
    void go_to(int) {}
};

// Loads scene 1 by itself, as a splash does.
struct Leaper : platform::Script {};
// The constructor of this namespace-scope object runs before the tests do, so scene files can name
// the class by then. build_error lists one scene, number 0, which puts the 1 given here out of
// range.
const platform::Registration<Leaper> leaper_registration("Leaper", [](auto& c) { c.loads_scene(1); });

// The strings are the names that scene files and error messages use, such as Holder.target;
// renaming a C++ member alone changes neither.
const platform::Registration<Holder> registration("Holder", [](auto& c) {
    c.field("target", &Holder::target);
    c.field("picture", &Holder::picture).optional();
    c.field("spare", &Holder::spare).optional();
    c.field("count", &Holder::count);
    c.field("labels", &Holder::labels);
    c.op("go", &Holder::go);
    c.op("jump", &Holder::jump);
    // Marks the integer as a scene number, to be checked against the index. jump has no such mark:
    // its argument 4 is accepted with one scene listed, while go_to is refused 3.
    c.op("go_to", &Holder::go_to).loads_scene_argument();
});

// Builds `root` as the only scene in the index and gives back the SceneError's text. `extra` holds
// further files by scene-relative name and is taken by value because main.json is added to it. An
// exception of another type is not caught and fails the calling test.
std::string build_error(const std::string& root, std::map<std::string, std::string> extra = {}) {
    // Pasted in as text, not parsed, so a caller can also pass JSON that must fail to parse.
    extra["main.json"] = R"({"root": )" + root + "}";
    engine_test::TestScenes scenes(extra, {"main.json"});
    try {
        scenes.library().build(0);
    } catch (const engine::SceneError& e) {
        return e.what();
    }
    // No expected message is part of this text, so a scene that loads by mistake fails its case.
    return "(no error)";
}

struct BadScene {
    const char* root;
    const char* message;
};

TEST(SceneLoader, NamesTheFileTheObjectAndTheFieldOfEveryError) {
    // Where a scene has more than one fault, the message also fixes which is told first: a text
    // with only en and ru lacks es, pt and ar, and es is the one named.
    const BadScene cases[] = {
        {R"({"name": "M", "scripts": [{"class": "Nope"}]})", "main.json: /M: unknown script Nope"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M", "colour": 1}}]})",
         "main.json: /M: unknown field Holder.colour"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M/Gone"}}]})",
         "main.json: /M: Holder.target: no object at path /M/Gone"},
        {R"({"name": "M", "scripts": [{"class": "Holder"}]})",
         "main.json: /M: Holder.target: required reference left empty"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M", "picture": "/M"}}]})",
         "main.json: /M: Holder.picture: /M has no image"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M", "count": "3"}}]})",
         "main.json: /M: Holder.count: expected an integer from -2147483648 to 2147483647, got \"3\""},
        {R"({"name": "M", "children": [{"name": "L", "label": {"text": {"en": "a", "ru": "b"}}}]})",
         "main.json: /M/L: label.text has no \"es\" text"},
        {R"({"name": "M", "image": {"colour": "19AEB3"}})", "main.json: /M: image.colour must be \"#RRGGBB\""},
        {R"({"name": "M", "image": {"sprite": "missing.png"}})",
         "main.json: /M: image.sprite: no image \"missing.png\""},
        {R"({"name": "M", "button": {"on_tap": [{"target": "/M", "call": "Holder.go"}]}})",
         "main.json: /M: button.on_tap[0]: /M holds no Holder script"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M"}}],
             "button": {"on_tap": [{"target": "/M", "call": "Holder.fly"}]}})",
         "main.json: /M: button.on_tap[0]: Holder has no operation fly"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M"}}],
             "button": {"on_tap": [{"target": "/M", "call": "Holder.jump", "arg": "/M"}]}})",
         "main.json: /M: button.on_tap[0]: Holder.jump takes an integer \"arg\""},
        {R"({"name": "M", "children": [{"name": "A"}, {"name": "A"}]})", "main.json: /M: two children are named \"A\""},
        {R"({"name": "M", "colour": "#000000"})", "main.json: /M: unknown key \"colour\""},
        {R"({"name": "M", "renderer": 5})", "main.json: /M: \"renderer\" must be an object"},
        {R"({"name": "M", "renderer": {"color": "#000000"}})", "main.json: /M: renderer: unknown key \"color\""},
        {R"({"name": "M", "mirror": "left"})", "main.json: /M: mirror must be place, flip or none, got \"left\""},
        {R"({"name": "M", "label": {"align": "begin"}})",
         "main.json: /M: label.align must be left, centre, right, natural, start or end"},
        {R"({"name": "M", "label": {"valign": "middle"}})",
         "main.json: /M: label.valign must be top, centre or bottom"},
        {R"({"name": "M", "children": [{"use": "t.json"}]})",
         "t.json (used by main.json): uses $n but no value is given"},
        // Layout.
        {R"({"name": "M", "rect": {"margin": [60, 0, 60, 0]}})",
         "main.json: /M: rect.margin: left and right margins need anchor_min and anchor_max that differ in x"},
        {R"({"name": "M", "rect": {"anchor": [0, 0], "anchor_min": [0, 0]}})",
         "main.json: /M: rect: \"anchor\" sets both anchors; give it or anchor_min and anchor_max, not both"},
        {R"({"name": "M", "rect": {"area": "window"}})",
         "main.json: /M: rect.area must be parent, safe or screen, got \"window\""},
        {R"({"name": "M", "children": [{"name": "C", "rect": {"flex": 1}}]})",
         "main.json: /M/C: rect.flex shares a stack's room: the parent has no \"stack\""},
        {R"({"name": "M", "stack": {"axis": "row"}, "children": [{"name": "C", "rect": {"cell": 0.5}}]})",
         "main.json: /M/C: rect.cell shares a column's line: the parent's stack is no column"},
        {R"({"name": "M", "stack": {"axis": "column"}, "children": [{"name": "C", "rect": {"cell": 2}}]})",
         "main.json: /M/C: rect.cell is a share of a line, from 0 to 1, got 2"},
        {R"({"name": "M", "stack": {"spacing": 10}})", "main.json: /M: stack needs an \"axis\": column or row"},
        {R"({"name": "M", "stack": {"axis": "row", "scroll": true}})",
         "main.json: /M: stack.scroll: only a column scrolls"},
        {R"({"name": "M", "stack": {"axis": "column", "padding": [1, 2, 3]}})",
         "main.json: /M: stack.padding must be [left, top, right, bottom]"},
        {R"({"name": "M", "rect": {"order": 5000}})",
         "main.json: /M: rect.order must be a whole number from -1000 to 1000"},
        // What a screen reader reads.
        {R"({"name": "M", "access": {"role": "item"}})",
         "main.json: /M: access.role must be none, pane, dialog, heading, text, button, link, image, progress, list, "
         "grid, radiogroup, scrollbar or notification"},
        {R"({"name": "M", "access": {"live": "loud"}})", "main.json: /M: access.live must be off, polite or assertive"},
        {R"({"name": "M", "access": {"language": "fr"}})",
         "main.json: /M: access.language must be en, ru, es, pt or ar"},
        {R"({"name": "M", "access": {"described_by": "Question"}})",
         "main.json: /M: access.described_by: no child named \"Question\""},
        {R"({"name": "M", "children": [{"name": "B", "access": {"busy_while": "/M/Bar"}}]})",
         "main.json: /M/B: access.busy_while: no object with an image at /M/Bar"},
        {R"({"name": "M", "access": {"scroll": {"track": "World"}}})",
         "main.json: /M: access.scroll must be {\"track\": \"Child\", \"range\": [start, end]}"},
        {R"({"name": "M", "access": {"name": {"en": "Back", "ru": "Назад", "es": "Atrás", "pt": "Voltar"}}})",
         "main.json: /M: access.name has no \"ar\" text"},
        {R"({"name": "M", "access": {"name": {"en": "Back", "ru": "", "es": "Atrás", "pt": "Voltar", "ar": "رجوع"}}})",
         "main.json: /M: access.name has no \"ru\" text"},
        {R"({"name": "M", "access": {"selected_when": "Lit"}})",
         "main.json: /M: access.selected_when: no child named \"Lit\""},
    };
    for (const auto& c : cases) {
        // Each case gets t.json, but only one uses it. That template needs $n for its position,
        // and its user gives no "with", which is the fault the case expects.
        const std::string error =
            build_error(c.root, {{"t.json", R"({"root": {"name": "T", "rect": {"pos": [0, "$n"]}}})"}});
        EXPECT_NE(error.find(c.message), std::string::npos) << "scene " << c.root << "\n  error: " << error;
    }
}

// `levels` objects, each the only child of the one before, above `leaf`.
std::string nested_children(int levels, const std::string& leaf = R"({"name": "Leaf"})") {
    // Opens all levels, puts the leaf in the middle, then closes them: 2 levels give N, N and
    // Leaf. Each level costs two levels of JSON nesting, one for the object and one for its
    // children array.
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name": "N", "children": [)";
    s += leaf;
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

// Templates that each use the next one four times: 4^levels objects from a few lines.
std::map<std::string, std::string> fan_out(int levels) {
    // Holds f0 to f{levels}, where each file but the last has four children that use the next.
    // With 2 levels f0 uses f1 4 times and those use f2 16 times, 20 uses in all; with 11 the last
    // step alone would be 4194304.
    std::map<std::string, std::string> files;
    for (int i = 0; i < levels; ++i) {
        std::string uses;
        // Siblings may not share a name, so each use gives its own, C0 to C3, in place of the
        // template's F. Doubled braces are fmt's way to write a single one.
        for (int k = 0; k < 4; ++k)
            uses += fmt::format(R"({}{{"use": "f{}.json", "name": "C{}"}})", k ? ", " : "", i + 1, k);
        files[fmt::format("f{}.json", i)] = fmt::format(R"({{"root": {{"name": "F", "children": [{}]}}}})", uses);
    }
    files[fmt::format("f{}.json", levels)] = R"({"root": {"name": "F"}})";
    return files;
}

// The large inputs are sized so that the limit their case names is the one reported, though some
// would pass a second limit too. A changed limit may need new sizes here.
TEST(SceneLoader, RefusesHostileDataWithTheFileObjectAndField) {
    std::string many_children;
    // Runs up to the limit itself, so the children are one more than allowed: 10001 against the
    // 10000 in the expected message, with the root on top.
    for (int i = 0; i <= engine::scene_limits::objects; ++i)
        many_children += fmt::format(R"({}{{"name": "C{}"}})", i ? "," : "", i);
    // Each use brings one object, so the limit of 2000 uses is met well before that of 10000
    // objects. The chain is 12 files long, which stays under the 32 levels that objects may nest.
    std::map<std::string, std::string> files = fan_out(11);
    // Its case passes a `t` of 10000 characters: six copies make 60000 bytes, the seventh passes
    // the 65536 allowed, and nine are asked for.
    files["long.json"] = R"({"root": {"name": "L", "label": {"text": "${t}${t}${t}${t}${t}${t}${t}${t}${t}"}}})";
    // Also makes templates a folder, for the case that uses a folder as a file. The name with a
    // control character begins with this file's name, so cutting it at the NUL would find a real
    // file.
    files["templates/x.json"] = R"({"root": {"name": "X"}})";
    // Split over two files so that neither is refused for its JSON: 20 levels take 40 levels of
    // nesting plus the outer object and the leaf, 42 of the 64 allowed. Joined, they put 40
    // objects above the leaf, past the 32 allowed.
    files["deep.json"] = R"({"root": )" + nested_children(20, R"({"use": "deep2.json"})") + "}";
    files["deep2.json"] = R"({"root": )" + nested_children(20) + "}";
    // The text alone is 1048576 bytes, the whole allowance, so the JSON around it takes the file
    // over.
    files["huge.json"] = R"({"root": {"name": "H", "label": {"text": ")" + std::string(1 << 20, 'h') + R"("}}})";
    const std::string long_text(200'000, 'w');
    // Three integers in these cases do not fit 32 bits. Cut to an int, 4294967296 would become 0,
    // 4294967298 would become 2 and 18446744073709551615 would become -1, all in range, so the
    // loader has to check before it narrows.
    const struct {
        std::string root;
        std::string message;
    } cases[] = {
        // Wrong JSON types where a typed value is read.
        {R"({"name": "M", "active": "yes"})", R"(main.json: /M: "active" must be true or false, got "yes")"},
        {R"({"name": "M", "children": {"name": "C"}})", R"(main.json: "children" must be an array)"},
        {R"({"name": "M", "children": [{"use": "templates/x.json", "with": [1]}]})",
         R"(main.json: "with" must be an object)"},
        {R"({"name": "M", "label": {"size": "big"}})",
         R"(main.json: /M: label.size must be a number above 0 and at most 200, got "big")"},
        {R"({"name": "M", "rect": {"pos": [1e300, 0]}})",
         "main.json: /M: rect.pos must be [x, y], numbers from -100000 to 100000, got [1e+300,0]"},
        {R"({"name": "M", "image": {"fill": 5}})", "main.json: /M: image.fill must be a number from 0 to 1, got 5"},
        {R"({"name": "M", "image": {"fill": -3}})", "main.json: /M: image.fill must be a number from 0 to 1, got -3"},
        {R"({"name": "M", "stack": {"axis": "column", "scroll": 1}})",
         "main.json: /M: stack.scroll must be true or false, got 1"},
        {R"({"name": "M", "label": {"alpha": "half"}})",
         R"(main.json: /M: label.alpha must be a number from 0 to 1, got "half")"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M", "count": 4294967296}}]})",
         "main.json: /M: Holder.count: expected an integer from -2147483648 to 2147483647, got 4294967296"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M", "count": 18446744073709551615}}]})",
         "Holder.count: expected an integer from -2147483648 to 2147483647, got 18446744073709551615"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M"}}],
             "button": {"on_tap": [{"target": "/M", "call": "Holder.jump", "arg": 4294967298}]}})",
         R"(main.json: /M: button.on_tap[0]: Holder.jump takes an integer "arg" from -2147483648 to 2147483647)"},
        // Scenes the app loads must be in the scene list.
        {R"({"name": "M", "scripts": [{"class": "Leaper"}]})",
         "main.json: /M: Leaper loads scene 1, but index.json lists only scenes 0 to 0"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M"}}],
             "button": {"on_tap": [{"target": "/M", "call": "Holder.go_to", "arg": 3}]}})",
         "main.json: /M: button.on_tap[0]: Holder.go_to loads scene 3, but index.json lists only scenes 0 to 0"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M"}}],
             "button": {"on_tap": [{"target": "/M", "call": "Holder.go_to", "arg": -1}]}})",
         "Holder.go_to loads scene -1, but index.json lists only scenes 0 to 0"},
        // The loader's own key and file names that leave the scene folder or name no file.
        {R"({"name": "M", "__source": 5})", R"(main.json: unknown key "__source")"},
        {R"({"name": "M", "children": [{"name": "C", "__source": "other.json"}]})",
         R"(main.json: unknown key "__source")"},
        {R"({"name": "M", "children": [{"use": "templates"}]})",
         "templates (used by main.json): cannot read the file: not a file"},
        {std::string(R"({"name": "M", "children": [{"use": "templates/x.json\u0000.txt"}]})"),
         R"(main.json: "use" must name a template file in the scene folder, got a file name with a control character)"},
        {R"({"name": "M", "children": [{"use": "/etc/passwd"}]})", "got an absolute path"},
        {R"({"name": "M", "children": [{"use": "../outside.json"}]})", "got a path that leaves its folder"},
        {R"({"name": "M", "image": {"sprite": "/usr/share/pixmaps/debian-logo.png"}})",
         "main.json: /M: image.sprite must name an image in the image folders, got an absolute path"},
        // Depth and size.
        {nested_children(5000), "main.json: not valid JSON: nests deeper than 64 levels"},
        {R"({"name": "M", "children": [{"use": "deep.json"}]})",
         "deep2.json (used by deep.json (used by main.json)): objects nest deeper than 32 levels"},
        {std::string(20000, '[') + std::string(20000, ']'), "main.json: not valid JSON: nests deeper than 64 levels"},
        {R"({"name": "M", "children": [)" + many_children + "]}", "main.json: the scene has more than 10000 objects"},
        {R"({"name": "M", "children": [{"use": "f0.json"}]})", "the scene uses templates more than 2000 times"},
        {R"({"name": "M", "children": [{"use": "long.json", "with": {"t": ")" + std::string(10000, 't') + R"("}}]})",
         "long.json (used by main.json): a text grows past 65536 bytes with its parameters"},
        {R"({"name": "M", "children": [{"use": "huge.json"}]})", "huge.json (used by main.json): the file has 10486"},
        {R"({"name": "M", "children": [{"use": "huge.json"}]})", "bytes; scene files may have at most 1048576"},
        {R"({"name": "M", "label": {"size": 1000000}})",
         "main.json: /M: label.size must be a number above 0 and at most 200, got 1000000"},
        {R"({"name": "M", "label": {"text": ")" + long_text + R"("}})",
         "main.json: /M: label.text has 200000 characters; a label may have at most 2000"},
        {R"({"name": "M", "label": {"text": {"en": "a", "ru": "b", "es": "c", "pt": "d", "ar": ")" + long_text +
             R"("}}})",
         "main.json: /M: label.text.ar has 200000 characters; a label may have at most 2000"},
    };
    for (const auto& c : cases) {
        const std::string error = build_error(c.root, files);
        EXPECT_NE(error.find(c.message), std::string::npos)
            << "scene " << c.root.substr(0, 300) << "\n  error: " << error.substr(0, 300);
        // An error may quote the value it refuses, but not at full length: the label of 200000
        // characters must still be reported in under 600 bytes.
        EXPECT_LT(error.size(), 600u) << error.substr(0, 300);
    }
}

// Tries the index itself, which build_error cannot do because it fixes the index to main.json.
TEST(SceneLoader, RefusesIndexEntriesThatNameNoSceneFile) {
    const struct {
        // A string with an explicit length keeps what follows a NUL: main.json, the NUL and x are
        // 11 bytes. As a plain literal the entry would end after 9 and name the real main.json.
        std::string entry;
        std::string message;
    } cases[] = {
        {"templates", "templates: cannot read the file: not a file"},
        {"/etc/hostname", "index.json: scene 0 must name a file in the scene folder, got an absolute path"},
        {"../main.json", "index.json: scene 0 must name a file in the scene folder, got a path that leaves its folder"},
        {std::string("main.json\0x", 11),
         "index.json: scene 0 must name a file in the scene folder, got a file name with a control character"},
    };
    for (const auto& c : cases) {
        std::string error = "(no error)";
        try {
            // templates/x.json is there only to make templates a folder. Reading the index and
            // building both happen inside the try, so the error may come from either.
            engine_test::TestScenes scenes({{"main.json", R"({"root": {"name": "M"}})"}, {"templates/x.json", "{}"}},
                                           {c.entry});
            scenes.library().build(0);
        } catch (const engine::SceneError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.entry << "\n  error: " << error;
    }
}

// Uses one template twice in one scene, so a value or an override of one use that leaked into the
// other would be seen.
TEST(SceneLoader, TemplatesTakeParametersAndTheUsersOverrides) {
    // "$y" as a whole string becomes the number -30, as rect.pos takes only numbers, while ${n}
    // inside a longer string is put in as text, so 2 turns Card${n} into Card2.
    engine_test::TestScenes scenes(
        {{"main.json", R"({"root": {"name": "M", "children": [
             {"use": "card.json", "with": {"n": 2, "y": -30}},
             {"use": "card.json", "with": {"n": 3, "y": 40}, "active": false, "add_children": [{"name": "Extra"}]}]}})"},
         {"card.json", R"({"root": {"name": "Card${n}", "rect": {"pos": [10, "$y"], "size": [5, 6]},
             "children": [{"name": "Title", "label": {"text": "Card ${n}"}}]}})"}},
        {"main.json"});
    auto root = scenes.library().build(0);
    auto* two = root->find_child("Card2");
    auto* three = root->find_child("Card3");
    ASSERT_TRUE(two && three);
    EXPECT_FLOAT_EQ(two->local_position().y, -30);
    EXPECT_FLOAT_EQ(two->rect().size.x, 5);
    // Parameters reach the template's children too, and Title is still there although this use
    // adds Extra: add_children adds to the list and does not replace it.
    EXPECT_EQ(three->find_child("Title")->label()->text(), "Card 3");
    EXPECT_FALSE(three->active_self());
    EXPECT_TRUE(two->active_self());
    EXPECT_NE(three->find_child("Extra"), nullptr);
}

// H comes before the objects it names, so its references can be resolved only once the later
// siblings exist. The field's type decides what a path gives: the object for target, its label for
// labels.
TEST(SceneLoader, ResolvesReferencesListsAndButtonArguments) {
    engine_test::TestScenes scenes({{"main.json", R"({"root": {"name": "M", "children": [
             {"name": "H", "scripts": [{"class": "Holder", "fields": {"target": "/M/P", "count": 7,
                 "labels": ["/M/L1", null, "/M/L2"]}}],
              "button": {"on_tap": [{"target": "/M/H", "call": "Holder.jump", "arg": 4}]}},
             {"name": "P"}, {"name": "L1", "label": {}}, {"name": "L2", "label": {}}]}})"}},
                                   {"main.json"});
    auto root = scenes.library().build(0);
    auto* h = root->find_child("H")->script<Holder>();
    EXPECT_EQ(h->target, root->find_child("P"));
    EXPECT_EQ(h->count, 7);
    // A null in the list keeps its place, so there are three entries and L2 stays at index 2.
    // Asserted because the next lines index into the list.
    ASSERT_EQ(h->labels.size(), 3u);
    EXPECT_EQ(h->labels[0], root->find_child("L1")->label());
    EXPECT_EQ(h->labels[1], nullptr);
    const auto& b = root->find_child("H")->button()->bindings();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].int_arg, 4);
}

TEST(SceneLoader, ReadsNineSliceBordersAndRejectsBadOnes) {
    // Only the start of a PNG, yet enough here: the borders are checked against the width and
    // height it states, 40 by 30.
    const std::map<std::string, std::string> images = {{"images/box.png", engine_test::png_header(40, 30)}};
    {
        engine_test::TestScenes scenes({{"main.json", R"({"root": {"name": "M", "children": [
             {"name": "A", "image": {"sprite": "box.png", "slice": [10, 12, 9, 7]}},
             {"name": "B", "image": {"sprite": "box.png"}}]}})"},
                                        {"images/box.png", images.at("images/box.png")}},
                                       {"main.json"});
        auto root = scenes.library().build(0);
        const platform::Slice a = root->find_child("A")->image()->slice();
        // Four different numbers, so two sides swapped by the loader would show.
        EXPECT_EQ(std::vector<int>({a.left, a.top, a.right, a.bottom}), std::vector<int>({10, 12, 9, 7}));
        EXPECT_TRUE(root->find_child("B")->image()->slice().empty());
    }
    // Shared by the cases whose value is not four whole numbers from 0 up: one too few, a
    // negative, a fraction, a string in place of the list and a string inside it.
    const char* shape =
        "main.json: /M: image.slice must be [left, top, right, bottom], four whole numbers of pixels from 0 up";
    // Borders that just meet are refused too: 20 + 20 uses up the width of 40 and 15 + 15 the
    // height of 30. The good slice above leaves 40 - 10 - 9 = 21 by 30 - 12 - 7 = 11 pixels.
    const BadScene cases[] = {
        {R"({"name": "M", "image": {"sprite": "box.png", "slice": [1, 2, 3]}})", shape},
        {R"({"name": "M", "image": {"sprite": "box.png", "slice": [1, 2, 3, -1]}})", shape},
        {R"({"name": "M", "image": {"sprite": "box.png", "slice": [1, 2.5, 3, 4]}})", shape},
        {R"({"name": "M", "image": {"sprite": "box.png", "slice": "10"}})", shape},
        {R"({"name": "M", "image": {"sprite": "box.png", "slice": [1, "2", 3, 4]}})", shape},
        {R"({"name": "M", "image": {"colour": "#FFFFFF", "slice": [1, 2, 3, 4]}})",
         "main.json: /M: image.slice needs an image.sprite to cut"},
        {R"({"name": "M", "image": {"sprite": "box.png", "slice": [20, 0, 20, 0]}})",
         "main.json: /M: image.slice [20,0,20,0] leaves no middle in \"box.png\" (40x30 pixels)"},
        {R"({"name": "M", "image": {"sprite": "box.png", "slice": [0, 15, 0, 15]}})",
         "main.json: /M: image.slice [0,15,0,15] leaves no middle in \"box.png\" (40x30 pixels)"},
    };
    for (const auto& c : cases) {
        const std::string error = build_error(c.root, images);
        EXPECT_NE(error.find(c.message), std::string::npos) << "scene " << c.root << "\n  error: " << error;
    }
}

}  // namespace
