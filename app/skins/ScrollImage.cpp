#include "app/skins/ScrollImage.h"

namespace app {

namespace {

// Changes y only; x and z keep their values.
void move_by(platform::Object& o, float dy) { o.set_local_position(o.local_position() + platform::Vec3{0, dy, 0}); }

}  // namespace

void ScrollImage::on_drag(const platform::PointerEvent& event) {
    platform::Object& picture = image->object();
    // Only the sign of the vertical movement counts; none at all scrolls down.
    if (event.delta.y > 0) {
        // Returning here holds the companion too. From 299 one step reaches 306, and the next
        // upward drag does nothing.
        if (picture.local_position().y >= 300) return;
        move_by(picture, 7);
        move_by(text->object(), 20);
    } else {
        if (picture.local_position().y <= -250) return;
        move_by(picture, -7);
        move_by(text->object(), -20);
    }
}

static const platform::Registration<ScrollImage> registration("ScrollImage", [](auto& c) {
    c.field("image", &ScrollImage::image);
    c.field("text", &ScrollImage::text);
});

}  // namespace app
