/*
 * Keeps one picture of the screen from three sources: the running scene, the simulator's ads and
 * the keyboard's focus. Each frame goes through take_ads, then lay_out, then read, which builds
 * the accessibility tree from that layout; activate, act_on and press_key work on the last tree,
 * so the node ids they get must come from it. Whatever alters the picture sets changed_, which
 * stays set until take_change collects it. The hit tests ask the layout and change nothing.
 */
#include "hosts/screen/AppScreen.h"

#include <cmath>
#include <utility>

namespace hosts::screen {

namespace {

using render::AdControl;
using FullScreen = services::adsim::View::FullScreen;

bool empty(const engine::CanvasRect& r) { return r.w <= 0 || r.h <= 0; }

// The ads' piece that covers the screen at a point, as a refusal names it.
std::string ad_piece_name(const services::adsim::View& view) {
    // The form is tested first, so it is the one named when an ad is up as well.
    if (view.form) return "the consent form";
    if (view.full_screen == FullScreen::Interstitial) return "the interstitial";
    if (view.full_screen == FullScreen::RewardedVideo) return "the rewarded video";
    // Reached with no form and no full-screen ad. tap_target asks only once an ad piece was hit,
    // which leaves the banner.
    return "the banner";
}

}  // namespace

AppScreen::AppScreen(const render::Fonts& fonts, services::adsim::Simulator* simulator)
    : sim_(simulator), layout_(fonts) {
    // The layout gets the address of the object inside source_. It stays valid because source_ is
    // filled only here, the screen cannot be copied, and source_ is declared before layout_ and so
    // outlives it.
    if (sim_) layout_.set_ads(&source_.emplace(*sim_));
}

bool AppScreen::take_ads() {
    if (!sim_) return false;
    const services::adsim::View v = sim_->view();
    // Rounded up, so 4.2 seconds left shows as 5. Without a video it is -1, which no countdown
    // gives, so a video's start and end both count as changes.
    const int seconds = v.full_screen == FullScreen::RewardedVideo ? int(std::ceil(v.video_remaining)) : -1;
    // Compared with the view of the last call, so this must come before view_ is replaced. A video
    // with time left counts as changed at every call, even within one second.
    const bool changed = v.full_screen != view_.full_screen || v.banner != view_.banner ||
                         v.banner_view != view_.banner_view || v.banner_view_y != view_.banner_view_y ||
                         v.form != view_.form || v.form_full_screen != view_.form_full_screen ||
                         seconds != shown_seconds_ ||
                         (v.full_screen == FullScreen::RewardedVideo && v.video_remaining > 0);
    // A control held down goes with the piece it was on.
    if (v.full_screen != view_.full_screen || v.form != view_.form) {
        pressed_ = AdControl::None;
        pressed_object_ = nullptr;
    }
    view_ = v;
    shown_seconds_ = seconds;
    // Added to what is already pending, while the return value speaks of this call alone.
    changed_ = changed_ || changed;
    return changed;
}

bool AppScreen::lay_out(engine::Runtime& runtime) {
    // Kept for read, which uses the language of the last layout.
    language_ = runtime.language_code();
    return layout_.update(runtime);
}

void AppScreen::lay_out(const platform::Object& root, const engine::SceneLibrary& scenes, const std::string& language,
                        const engine::ScreenShape& shape, std::uint64_t scene, std::uint64_t generation) {
    language_ = language;
    layout_.update(root, scenes, language, shape, scene, generation);
}

std::vector<engine::Announcement> AppScreen::read(engine::Runtime& runtime) {
    const platform::Object* root = runtime.scene_root();
    // Without a scene the last reading stays and the announcer is not told.
    if (!root) return {};
    read_ = render::read_with_focus(focus_, *root, layout_, language_);
    return announcer_.follow(read_.tree);
}

// Reads and clears in one step: a second call with nothing in between returns false.
bool AppScreen::take_change() { return std::exchange(changed_, false); }

void AppScreen::press_ads(std::optional<platform::Vec2> point) {
    // With no point, both the pressed control and its object are cleared, so nothing stays drawn
    // as held.
    pressed_ = point ? ads().control_at(*point) : AdControl::None;
    pressed_object_ = point ? ads().button_at(*point) : nullptr;
    changed_ = true;
}

void AppScreen::act(AdControl control) {
    // source_ is empty when there is no simulator; then nothing is used and no change is noted.
    if (!source_) return;
    source_->act(control);
    changed_ = true;
}

void AppScreen::activate(engine::Runtime& runtime, std::uint64_t id) {
    render::activate(read_, id, runtime, [this](const AdControl& control) { act(control); });
    changed_ = true;
}

void AppScreen::act_on(engine::Runtime& runtime, std::uint64_t id, engine::AccessibleAction action) {
    // The focus moves first, on the same tree the id was taken from.
    focus_.take(id, read_.tree);
    switch (action) {
        case engine::AccessibleAction::Activate:
            activate(runtime, id);
            break;
        case engine::AccessibleAction::ScrollForward:
        case engine::AccessibleAction::ScrollBack:
            render::scroll(read_, id, action == engine::AccessibleAction::ScrollForward ? 1 : -1, runtime, layout_);
            changed_ = true;
            break;
    }
}

bool AppScreen::press_key(engine::Runtime& runtime, render::Key key) {
    // Ad controls reached by key come back through act, so they take the same path as a tap.
    const bool changed =
        render::press_key(key, focus_, read_, runtime, layout_, [this](const AdControl& control) { act(control); });
    changed_ = changed_ || changed;
    return changed;
}

void AppScreen::pointer_used() {
    // With no ring showing nothing changes on screen, so no new reading is asked for.
    if (!focus_.shown()) return;
    focus_.hide();
    changed_ = true;
}

bool AppScreen::back() {
    changed_ = true;  // the screen it acts on changes at the next reading
    // The sheet lies above the ads, so it closes first and an ad beneath it needs another press of
    // the key.
    if (share().is_open()) {
        share().act(render::ShareSheet::Control::Close);
        return true;
    }
    return source_ && layout_.ads().back(*source_);
}

void AppScreen::open_share(const std::string& text) {
    share().open(text);
    changed_ = true;
}

void AppScreen::use_share(render::ShareSheet::Control control) {
    if (control == render::ShareSheet::Control::None) return;
    share().act(control);
    changed_ = true;
}

bool AppScreen::scroll_by(const platform::Object& view, float dy) {
    const bool scrolled = layout_.layout().scroll_by(view, dy);
    changed_ = changed_ || scrolled;
    return scrolled;
}

const platform::Object* AppScreen::scrolling_column(const platform::Object& o) const {
    // Starts at the object itself. Content of 900 in a viewport of 600 scrolls; content of exactly
    // 600 does not, and the search goes on to the parent.
    for (const platform::Object* a = &o; a; a = a->parent())
        if (const engine::ScrollState* s = layout_.layout().scroll(*a); s && s->content > s->viewport) return a;
    return nullptr;
}

Hit AppScreen::hit(platform::Object* root, platform::Vec2 point) const {
    Hit h;
    // Returns even when no control is at the point, so a tap beside the sheet's controls never
    // reaches the ads or the scene.
    if (share().is_open()) {
        h.sheet = true;
        h.sheet_control = share().control_at(point);
        return h;
    }
    if (sim_) h.ad = ads().control_at(point);
    // An ad piece ends the test here, leaving button and drawn null.
    if (h.ad != AdControl::None || !root) return h;
    const engine::Layout& layout = layout_.layout();
    h.drawn = layout.graphic_at(*root, point);
    h.button = layout.button_at(*root, point);
    return h;
}

TapTarget AppScreen::tap_target(platform::Object& root, const platform::Object& o) const {
    TapTarget t;
    const engine::Layout& layout = layout_.layout();
    // An inactive object is treated like one the layout has no box for.
    const engine::LayoutBox* box = o.active_in_hierarchy() ? layout.box(o) : nullptr;
    if (!box) {
        t.refusal = "not shown";
        return t;
    }
    // What of it is in view: inside the screen, and inside the columns it scrolls in.
    const engine::CanvasRect visible = box->visible().intersect(layout.canvas());
    if (empty(visible)) {
        // The search starts at the parent, because a column is not scrolled out of view by its own
        // scrolling.
        t.refusal = o.parent() && scrolling_column(*o.parent()) ? "scrolled out of its column" : "off the screen";
        return t;
    }
    // The middle of the visible part, not of the whole object: one 100 wide at x 750 on a canvas
    // 800 wide shows 50 units, so the tap lands at x 775.
    t.point = platform::Vec2{visible.x + visible.w / 2, visible.y + visible.h / 2};
    t.hit = hit(&root, *t.point);
    // The cases follow the order of hit, from the sheet down to the scene. For a scene object, a
    // button at the point is named before what is merely drawn there.
    if (t.hit.sheet)
        t.refusal = "covered by the share sheet at that point";
    else if (t.hit.ad != AdControl::None)
        t.refusal = "covered by " + ad_piece_name(view_) + " at that point";
    else if (t.hit.button == &o)
        t.refusal.clear();
    else if (const platform::Object* over = t.hit.button ? t.hit.button : t.hit.drawn)
        t.refusal = "covered by " + over->path() + " at that point";
    else
        t.refusal = "nothing drawn at that point takes the tap";
    return t;
}

}  // namespace hosts::screen
