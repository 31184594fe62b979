// Script hooks, activation, localized labels and input on the object model.

#include <gtest/gtest.h>

#include "TestScene.h"
#include "platform/Registry.h"

namespace {

// Records what scripts experience as lines of text in one shared list, then compares the whole
// list, so a missing, repeated or misplaced call fails a test. Scene data attaches the recording
// scripts by class name, and the runtime drives them through launch, frames, taps, drags and scene
// requests. Tests usually clear the list after launch so that only the step under test remains.
// The last test builds its own scene, in which one script's start shows another object.
std::vector<std::string> events;

struct Hooks : platform::Script {
    std::string tag;
    platform::Object* peer = nullptr;
    void awake() override { events.push_back(tag + ".awake"); }
    void on_enable() override { events.push_back(tag + ".enable"); }
    // The suffix appears only when the peer is set and already carries a Hooks script, which shows
    // that references between objects are resolved before start runs. B has no peer, so it logs
    // plain "b.start".
    void start() override { events.push_back(tag + ".start" + (peer && peer->script<Hooks>() ? "(peer ready)" : "")); }
    void update() override { events.push_back(tag + ".update"); }
    void on_disable() override { events.push_back(tag + ".disable"); }
    void on_destroy() override { events.push_back(tag + ".destroy"); }
    void on_begin_drag(const platform::PointerEvent&) override { events.push_back(tag + ".begin-drag"); }
    void on_drag(const platform::PointerEvent& e) override {
        // The cast drops the fraction, so a delta of 5 is logged as "5" and not as "5.000000".
        events.push_back(tag + ".drag " + std::to_string(int(e.delta.y)));
    }
    void hit(int n) { events.push_back(tag + ".hit " + std::to_string(n)); }
    void pick(platform::Object* o) { events.push_back(tag + ".pick " + (o ? o->name() : "null")); }
};

// Runs during static initialization, before any test loads a scene. The strings here are the names
// the scene JSON uses, so a rename has to be made in both places.
const platform::Registration<Hooks> hooks_registration("Hooks", [](auto& c) {
    c.field("tag", &Hooks::tag);
    // Scene entries may leave this field out, as B and Hidden do; it then stays null.
    c.field("peer", &Hooks::peer).optional();
    c.op("hit", &Hooks::hit);
    c.op("pick", &Hooks::pick);
});

// Paths start at the root's name, as in "/S/B". The expected event lists depend on A standing
// before B, and the button's bindings deliberately begin with B so that binding order differs from
// tree order.
const char* scene = R"({"root": {"name": "S", "children": [
  {"name": "A", "scripts": [{"class": "Hooks", "fields": {"tag": "a", "peer": "/S/B"}}]},
  {"name": "B", "scripts": [{"class": "Hooks", "fields": {"tag": "b"}}]},
  {"name": "Hidden", "active": false, "scripts": [{"class": "Hooks", "fields": {"tag": "h"}}],
   "children": [{"name": "Text", "label": {"text": {"en": "Hello", "ru": "Привет", "es": "Hola", "pt": "Olá", "ar": "مرحبا"}}}]},
  {"name": "Button", "button": {"on_tap": [
      {"target": "/S/B", "call": "Hooks.hit", "arg": 2},
      {"target": "/S/A", "call": "Hooks.pick", "arg": "/S/Hidden"},
      {"target": "/S/A", "call": "Hooks.hit", "arg": 1}]}}
]}})";

struct LifecycleTest : ::testing::Test {
    // Declared before the runtime because members are initialized in order and the runtime is made
    // from it. The second list gives the loadable scenes, so "s.json" has index 0.
    engine_test::TestScenes scenes{{{"s.json", scene}}, {"s.json"}};
    std::unique_ptr<engine::Runtime> rt = scenes.runtime();
    // The list outlives each fixture, so lines left by an earlier test must go before the body
    // runs.
    void SetUp() override { events.clear(); }
    // Dereferences the lookup without a check, so the name must exist in the loaded scene.
    platform::Object& at(const char* name) { return *rt->scene_root()->find_child(name); }
};

// Awake and enable run as a pair for A and then for B, while both starts wait for the first frame
// and finish before either update.
TEST_F(LifecycleTest, LoadAwakensActiveObjectsAndStartsThemBeforeTheirFirstUpdate) {
    rt->launch();
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    events.clear();
    rt->run_frame(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"a.start(peer ready)", "b.start", "a.update", "b.update"}));
    events.clear();
    rt->run_frame(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"a.update", "b.update"}));
}

// No frame runs between the switches, so no start is expected; the second showing adds only
// another enable.
TEST_F(LifecycleTest, ShowingAnObjectAwakensItOnceAndEnablesItEachTime) {
    rt->launch();
    rt->run_frame(1.0 / 60);
    events.clear();
    at("Hidden").set_active(true);
    at("Hidden").set_active(false);
    at("Hidden").set_active(true);
    EXPECT_EQ(events, (std::vector<std::string>{"h.awake", "h.enable", "h.disable", "h.enable"}));
}

TEST_F(LifecycleTest, LocalizedLabelsFollowTheLanguageEachTimeTheyAreShown) {
    std::string code = "ru";
    // The rule captures the variable by reference, so assigning a new code later changes the
    // language without installing another rule.
    rt->set_language_rule([&] { return code; });
    rt->launch();
    auto* text = at("Hidden").find_child("Text")->label();
    at("Hidden").set_active(true);
    EXPECT_EQ(text->text(), "Привет");
    at("Hidden").set_active(false);
    code = "ar";
    at("Hidden").set_active(true);
    EXPECT_EQ(text->text(), "مرحبا");
}

TEST_F(LifecycleTest, ATapRunsTheBindingsInOrderWithTheirArguments) {
    rt->launch();
    events.clear();
    rt->tap(at("Button"));
    EXPECT_EQ(events, (std::vector<std::string>{"b.hit 2", "a.pick Hidden", "a.hit 1"}));
}

TEST_F(LifecycleTest, ADragBeginsOnceThenDeliversEveryEvent) {
    rt->launch();
    events.clear();
    rt->drag(at("A"), {0, 5});
    rt->drag(at("A"), {0, -3});
    // Closes the gesture, so the next drag counts as a new one and logs a second begin-drag. Hooks
    // records nothing for the end itself.
    rt->end_drag();
    rt->drag(at("A"), {0, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"a.begin-drag", "a.drag 5", "a.drag -3", "a.begin-drag", "a.drag 1"}));
}

TEST_F(LifecycleTest, LeavingASceneDisablesAndDestroysItsScripts) {
    rt->launch();
    events.clear();
    // The request does not interrupt the frame: starts and updates of the old scene still come
    // first. Index 0 is the scene already loaded, so this also covers a reload.
    rt->request_scene(0);
    rt->run_frame(1.0 / 60);
    // Both disables precede both destroys, and only then do the new copies awake. Their starts are
    // absent because they belong to the following frame.
    const std::vector<std::string> expected_head{
        "a.start(peer ready)", "b.start",   "a.update", "b.update", "a.disable", "b.disable",
        "a.destroy",           "b.destroy", "a.awake",  "a.enable", "b.awake",   "b.enable"};
    EXPECT_EQ(events, expected_head) << "the hidden object was never awoken, so it is not destroyed with hooks";
}

TEST_F(LifecycleTest, AnIndexThatNamesNoSceneLeavesTheCurrentOneAndSaysSo) {
    rt->launch();
    // Empties the trace after launch, so the later comparison sees only what the bad request
    // produced.
    engine_test::take_trace();
    rt->request_scene(7);
    rt->run_frame(1.0 / 60);
    EXPECT_EQ(rt->scene_index(), 0);
    EXPECT_EQ(engine_test::take_trace(),
              std::vector<std::string>{"error: Scene 7 cannot be loaded: the scene list has scenes 0 to 0"});
}

// A prompt that a start shows: its own scripts start in that same frame, so the screen drawn
// after it has every script started, and a tap before the next frame reaches a started script.
struct Opener : platform::Script {
    // Filled from the scene path in "opens"; start uses it unchecked, so the scene must supply it.
    platform::Object* opens = nullptr;
    void start() override {
        events.push_back("opener.start");
        opens->set_active(true);
    }
};

const platform::Registration<Opener> opener_registration("Opener", [](auto& c) { c.field("opens", &Opener::opens); });

TEST(Lifecycle, WhatAStartShowsStartsInTheSameFrameBeforeAnyTapReachesIt) {
    engine_test::TestScenes scenes{{{"s.json", R"({"root": {"name": "S", "children": [
      {"name": "Opener", "scripts": [{"class": "Opener", "fields": {"opens": "/S/Prompt"}}]},
      {"name": "Prompt", "active": false, "scripts": [{"class": "Hooks", "fields": {"tag": "p"}}],
       "button": {"on_tap": [{"target": "/S/Prompt", "call": "Hooks.hit", "arg": 4}]}}
    ]}})"}},
                                   {"s.json"}};
    auto rt = scenes.runtime();
    rt->launch();
    events.clear();
    // The prompt awakes inside the opener's start, yet its own start and first update still fall
    // within this one frame.
    rt->run_frame(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"opener.start", "p.awake", "p.enable", "p.start", "p.update"}));
    events.clear();
    rt->tap(*rt->scene_root()->find_child("Prompt"));
    // A second start would show up here; only the update is expected after the tap's hit.
    rt->run_frame(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"p.hit 4", "p.update"}));
}

}  // namespace
