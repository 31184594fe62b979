// The script registry: fields in declaration order, values as text, class-wide reset.

#include <gtest/gtest.h>

#include "platform/Registry.h"

namespace {

// Registers one script class with static and per-object fields, then reads and writes those fields
// through the registry instead of through the class. The tests share the static values, so the one
// that changes them also restores them. Strict parsing of colour texts is checked at the end.
struct Counter : platform::Script {
    inline static int count = 4;
    inline static bool armed = false;
    inline static std::string name = "start";
    platform::Label* label = nullptr;
    std::vector<platform::Image*> images;
    void bump() { ++count; }
};

// The order of these calls is the order the first test expects in the field list.
const platform::Registration<Counter> registration("Counter", [](auto& c) {
    c.static_field("count", &Counter::count);
    c.static_field("armed", &Counter::armed);
    c.static_field("name", &Counter::name);
    c.field("label", &Counter::label);
    c.field("images", &Counter::images);
    c.op("bump", &Counter::bump);
});

TEST(Registry, KeepsFieldsInDeclarationOrderWithTheirKinds) {
    const auto* info = platform::ScriptRegistry::instance().find("Counter");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    for (const auto& f : info->fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"count", "armed", "name", "label", "images"}));
    EXPECT_EQ(info->field("label")->kind, platform::FieldKind::Label);
    EXPECT_EQ(info->field("images")->kind, platform::FieldKind::ImageList);
    EXPECT_TRUE(info->field("count")->is_static);
    EXPECT_FALSE(info->field("label")->is_static);
}

TEST(Registry, RestoresEveryClassWideFieldToItsRecordedValue) {
    auto& registry = platform::ScriptRegistry::instance();
    // Must come before the assignments below, since restoring returns to whatever was recorded
    // here: 4, false and "start".
    registry.snapshot_statics();
    Counter::count = 99;
    Counter::armed = true;
    Counter::name = "changed";
    registry.restore_statics();
    EXPECT_EQ(Counter::count, 4);
    EXPECT_FALSE(Counter::armed);
    EXPECT_EQ(Counter::name, "start");
    // A static field belongs to no instance, so its text can be read with a null script.
    EXPECT_EQ(registry.find("Counter")->field("armed")->text(nullptr), "false");
}

TEST(Registry, ComponentFieldsTakeOnlyObjectsWithThatComponent) {
    const auto* f = platform::ScriptRegistry::instance().find("Counter")->field("label");
    Counter c;
    platform::Object plain("Plain"), text("Text");
    text.add_label();
    // Setting reports failure through the returned text, and an empty text means success. The
    // caller passes an object, while the field stores that object's label.
    EXPECT_EQ(f->set(&c, &plain), "/Plain has no label");
    EXPECT_EQ(f->set(&c, &text), "");
    EXPECT_EQ(c.label, text.label());
    // Reading goes the other way, from the stored label back to the object that carries it.
    EXPECT_EQ(f->object(&c, 0), &text);
}

TEST(Registry, ColourStringsAreStrict) {
    EXPECT_EQ(platform::Colour::parse_html("#19AEB3")->to_html(), "#19AEB3");
    // The bad texts cover a missing hash, one digit too few or too many, a non-hex letter, and no
    // digits.
    for (const char* bad : {"19AEB3", "#19AEB", "#19AEB3F", "#19AEG3", "", "#"})
        EXPECT_FALSE(platform::Colour::parse_html(bad)) << bad;
}

}  // namespace
