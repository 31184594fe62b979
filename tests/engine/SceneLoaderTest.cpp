// Scene files: building, templates and every validation error with file, path and field.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestScene.h"
#include "app/platform/Registry.h"

namespace {

struct Holder : platform::Script {
    platform::Object* target = nullptr;
    platform::Image* picture = nullptr;
    platform::Object* spare = nullptr;
    int count = 0;
    std::vector<platform::Label*> labels;
    void go() {}
    void jump(int) {}
};

const platform::Registration<Holder> registration("Holder", [](auto& c) {
    c.field("target", &Holder::target);
    c.field("picture", &Holder::picture).optional();
    c.field("spare", &Holder::spare).optional();
    c.field("count", &Holder::count);
    c.field("labels", &Holder::labels);
    c.op("go", &Holder::go);
    c.op("jump", &Holder::jump);
});

std::string build_error(const std::string& root, std::map<std::string, std::string> extra = {}) {
    extra["main.json"] = R"({"root": )" + root + "}";
    engine_test::TestScenes scenes(extra, {"main.json"});
    try {
        scenes.library().build(0);
    } catch (const engine::SceneError& e) {
        return e.what();
    }
    return "(no error)";
}

struct BadScene {
    const char* root;
    const char* message;
};

TEST(SceneLoader, NamesTheFileTheObjectAndTheFieldOfEveryError) {
    const BadScene cases[] = {
        {R"({"name": "M", "scripts": [{"class": "Nope"}]})", "main.json: /M: unknown script Nope"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M", "colour": 1}}]})",
         "main.json: /M: unknown field Holder.colour"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M/Gone"}}]})",
         "main.json: /M: Holder.target: no object at path /M/Gone"},
        {R"({"name": "M", "scripts": [{"class": "Holder"}]})", "main.json: /M: Holder.target: required reference left empty"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M", "picture": "/M"}}]})",
         "main.json: /M: Holder.picture: /M has no image"},
        {R"({"name": "M", "scripts": [{"class": "Holder", "fields": {"target": "/M", "count": "3"}}]})",
         "main.json: /M: Holder.count: expected an integer, got \"3\""},
        {R"({"name": "M", "children": [{"name": "L", "label": {"text": {"en": "a", "ru": "b"}}}]})",
         "main.json: /M/L: label.text has no \"es\" text"},
        {R"({"name": "M", "image": {"colour": "19AEB3"}})", "main.json: /M: image.colour must be \"#RRGGBB\""},
        {R"({"name": "M", "image": {"sprite": "missing.png"}})", "main.json: /M: image.sprite: no image \"missing.png\""},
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
        {R"({"name": "M", "mirror": "left"})", "main.json: /M: mirror must be place, flip or none, got \"left\""},
        {R"({"name": "M", "label": {"align": "begin"}})", "main.json: /M: label.align must be left, centre, right, natural, start or end"},
        {R"({"name": "M", "children": [{"use": "t.json"}]})", "t.json (used by main.json): uses $n but no value is given"},
    };
    for (const auto& c : cases) {
        const std::string error = build_error(c.root, {{"t.json", R"({"root": {"name": "T", "rect": {"pos": [0, "$n"]}}})"}});
        EXPECT_NE(error.find(c.message), std::string::npos) << "scene " << c.root << "\n  error: " << error;
    }
}

TEST(SceneLoader, TemplatesTakeParametersAndTheUsersOverrides) {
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
    EXPECT_EQ(three->find_child("Title")->label()->text(), "Card 3");
    EXPECT_FALSE(three->active_self());
    EXPECT_TRUE(two->active_self());
    EXPECT_NE(three->find_child("Extra"), nullptr);
}

TEST(SceneLoader, ResolvesReferencesListsAndButtonArguments) {
    engine_test::TestScenes scenes(
        {{"main.json", R"({"root": {"name": "M", "children": [
             {"name": "H", "scripts": [{"class": "Holder", "fields": {"target": "/M/P", "count": 7,
                 "labels": ["/M/L1", null, "/M/L2"]}}],
              "button": {"on_tap": [{"target": "/M/H", "call": "Holder.jump", "arg": 4}]}},
             {"name": "P"}, {"name": "L1", "label": {}}, {"name": "L2", "label": {}}]}})"}},
        {"main.json"});
    auto root = scenes.library().build(0);
    auto* h = root->find_child("H")->script<Holder>();
    EXPECT_EQ(h->target, root->find_child("P"));
    EXPECT_EQ(h->count, 7);
    ASSERT_EQ(h->labels.size(), 3u);
    EXPECT_EQ(h->labels[0], root->find_child("L1")->label());
    EXPECT_EQ(h->labels[1], nullptr);
    const auto& b = root->find_child("H")->button()->bindings();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].int_arg, 4);
}

TEST(SceneLoader, ReadsNineSliceBordersAndRejectsBadOnes) {
    const std::map<std::string, std::string> images = {{"images/box.png", engine_test::png_header(40, 30)}};
    {
        engine_test::TestScenes scenes({{"main.json", R"({"root": {"name": "M", "children": [
             {"name": "A", "image": {"sprite": "box.png", "slice": [10, 12, 9, 7]}},
             {"name": "B", "image": {"sprite": "box.png"}}]}})"},
                                        {"images/box.png", images.at("images/box.png")}},
                                       {"main.json"});
        auto root = scenes.library().build(0);
        const platform::Slice a = root->find_child("A")->image()->slice();
        EXPECT_EQ(std::vector<int>({a.left, a.top, a.right, a.bottom}), std::vector<int>({10, 12, 9, 7}));
        EXPECT_TRUE(root->find_child("B")->image()->slice().empty());
    }
    const char* shape =
        "main.json: /M: image.slice must be [left, top, right, bottom], four whole numbers of pixels from 0 up";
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
