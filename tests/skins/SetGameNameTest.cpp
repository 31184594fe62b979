// A colour string that is not "#RRGGBB" leaves only its own group as the scene has it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/presenters/SetGameName.h"

using namespace app;

namespace {

// Has to differ from every colour in the cases below, or a group left alone could not be told from
// one that was coloured.
const platform::Colour scene_colour{0.5f, 0.5f, 0.5f, 1};

// The objects are declared before the presenter and so are destroyed after it; the presenter only
// holds raw pointers to components added to them.
struct Panel {
    std::vector<std::unique_ptr<platform::Object>> objects;
    SetGameName presenter;

    Panel() {
        presenter.Loading = &make("Loading").add_image();
        // The null entries sit in the middle of one list and at the front of the other, so
        // apply_colours has to step over a hole and still colour what follows it.
        presenter.buttons = {&make("B1").add_image(), nullptr, &make("B2").add_image()};
        presenter.buttonsText = {nullptr, &make("T1").add_label(), &make("T2").add_label()};
        presenter.Loading->set_colour(scene_colour);
        for (auto* b : presenter.buttons)
            if (b) b->set_colour(scene_colour);
        for (auto* t : presenter.buttonsText)
            if (t) t->set_colour(scene_colour);
    }
    platform::Object& make(const char* name) {
        // Each object has its own allocation, so references handed out earlier stay valid when the
        // vector grows.
        objects.push_back(std::make_unique<platform::Object>(name));
        return *objects.back();
    }
};

std::string html(platform::Colour c) { return c.to_html(); }

TEST(SetGameName, EachBadStringSkipsOnlyItsGroup) {
    struct Case {
        const char* buttons;
        const char* loading;
        const char* titles;
        std::string want_buttons, want_loading, want_titles;
    };
    // Colours are compared as the text to_html gives, which is in capitals: #fe9cff in the last
    // case comes back as #FE9CFF.
    const std::string kept = html(scene_colour);
    const Case cases[] = {
        {"#19AEB3", "#B21818", "#FE9CFF", "#19AEB3", "#B21818", "#FE9CFF"},
        {"19AEB3", "#B21818", "#FE9CFF", kept, "#B21818", "#FE9CFF"},   // no leading '#'
        {"#19AEB3", "#B2181G", "#FE9CFF", "#19AEB3", kept, "#FE9CFF"},  // not hexadecimal
        {"#19AEB3", "#B21818", "#FE9CF", "#19AEB3", "#B21818", kept},   // too short
        {"#19AEB3FF", "", "#fe9cff", kept, kept, "#FE9CFF"},            // too long; empty; lower case
    };
    for (const Case& c : cases) {
        // A fresh panel per case; otherwise the colours set by the first row would still be there
        // when the second expects the scene's.
        Panel panel;
        panel.presenter.apply_colours(c.buttons, c.loading, c.titles);
        const std::string label = std::string(c.buttons) + " " + c.loading + " " + c.titles;
        EXPECT_EQ(html(panel.presenter.buttons[0]->colour()), c.want_buttons) << label;
        EXPECT_EQ(html(panel.presenter.buttons[2]->colour()), c.want_buttons) << label;
        EXPECT_EQ(html(panel.presenter.Loading->colour()), c.want_loading) << label;
        EXPECT_EQ(html(panel.presenter.buttonsText[1]->colour()), c.want_titles) << label;
        EXPECT_EQ(html(panel.presenter.buttonsText[2]->colour()), c.want_titles) << label;
    }
}

TEST(SetGameName, StartsWithEighteenEmptyEntriesAndNoLoadingImage) {
    SetGameName fresh;
    EXPECT_EQ(fresh.buttons, std::vector<platform::Image*>(18, nullptr));
    EXPECT_EQ(fresh.buttonsText, std::vector<platform::Label*>(18, nullptr));
    // Three well-formed strings, so no group is skipped because of its colour and the null entries
    // themselves are put to the test.
    fresh.apply_colours("#19AEB3", "#B21818", "#FE9CFF");  // nothing to colour, nothing to trip over
    EXPECT_EQ(fresh.Loading, nullptr);
}

}  // namespace
