// The scroll bounds are tested before each step, from any position the picture can be in.

#include <gtest/gtest.h>

#include "app/skins/ScrollImage.h"

using namespace app;

namespace {

struct Case {
    float start;      // vertical position of the picture
    float dy;         // vertical movement of the drag event
    float picture;    // picture afterwards
    float companion;  // companion image afterwards (it starts at 100)
};

TEST(ScrollImage, StepsSevenAndTwentyUnitsWithinTheBounds) {
    const Case cases[] = {
        {299, 12, 306, 120},                     // below the upper bound: one more step, past it
        {306, 12, 306, 100},                     // at or above it: blocked
        {300, 0.5f, 300, 100},                   // exactly at it: blocked
        {-249, -3, -256, 80},                    // above the lower bound: one more step down, past it
        {-256, -3, -256, 100},                   // at or below it: blocked
        {-250, -40, -250, 100}, {0, 0, -7, 80},  // no vertical movement at all scrolls down
        {0, 250, 7, 120},                        // the size of the movement does not matter
        {300, -1, 293, 80},                      // blocked upwards, free downwards
        {-250, 1, -243, 120},                    // blocked downwards, free upwards
    };
    for (const Case& c : cases) {
        platform::Object picture("World"), companion("Hint"), owner("Scroller");
        picture.add_raw_image();
        companion.add_image();
        picture.set_local_position({4, c.start, 2});
        companion.set_local_position({-3, 100, 1});
        ScrollImage scroll;
        scroll.image = picture.raw_image();
        scroll.text = companion.image();

        scroll.on_drag(platform::PointerEvent{{0, 0}, {37, c.dy}});

        const std::string label = "from " + std::to_string(c.start) + " by " + std::to_string(c.dy);
        EXPECT_EQ(picture.local_position(), (platform::Vec3{4, c.picture, 2})) << label;
        EXPECT_EQ(companion.local_position(), (platform::Vec3{-3, c.companion, 1})) << label;
    }
}

TEST(ScrollImage, DragBeginMovesNothing) {
    platform::Object picture("World"), companion("Hint");
    picture.add_raw_image();
    companion.add_image();
    ScrollImage scroll;
    scroll.image = picture.raw_image();
    scroll.text = companion.image();
    scroll.on_begin_drag(platform::PointerEvent{{0, 0}, {0, 50}});
    EXPECT_EQ(picture.local_position(), (platform::Vec3{}));
    EXPECT_EQ(companion.local_position(), (platform::Vec3{}));
}

}  // namespace
