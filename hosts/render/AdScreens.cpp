/*
 * Keeps a tree of ad screens in step with what an AdSource reports, and turns points and back
 * presses into ad controls. update() drives it: it stores the view, builds the tree once, sets the
 * texts, lets show() switch and move objects, lays the tree out, and reads the banner's band from
 * the resulting boxes. Edits to the tree raise changes_, which is handed to the layout along with
 * the tree. Hit tests and back() work from the view and boxes of the last update(), so the result
 * of an act() shows only after the next one.
 */
#include "hosts/render/AdScreens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ObjectPath.h"
#include "services/adsim/Parse.h"

namespace hosts::render {

namespace {

using platform::Object;
using View = services::adsim::View;

// The tree's controls, by path.
const std::pair<const char*, AdControl> control_paths[] = {
    {"/Ads/Interstitial/Bar/Close", AdControl::CloseInterstitial},
    {"/Ads/Interstitial/Column/Close", AdControl::CloseInterstitial},
    {"/Ads/Video/Bar/Close", AdControl::CloseVideo},
    {"/Ads/Video/Bar/Collect", AdControl::CollectReward},
    {"/Ads/Video/Column/Collect", AdControl::CollectReward},
    {"/Ads/Consent/Card/Accept", AdControl::ConsentAccept},
    {"/Ads/Consent/Card/Decline", AdControl::ConsentDecline},
};

// The result of parse_html is dereferenced unchecked, so both texts have to stay valid colours.
const platform::Colour dial_playing = *platform::Colour::parse_html("#19AEB3");
const platform::Colour dial_done = *platform::Colour::parse_html("#FE9CFF");

// Exact float comparison suffices, since unchanged anchors are written from the same constants on
// every update().
bool same(platform::Vec2 a, platform::Vec2 b) { return a.x == b.x && a.y == b.y; }

void each(Object& o, const std::function<void(Object&)>& f) {
    f(o);
    for (auto& c : o.children()) each(*c, f);
}

}  // namespace

double SimulatorAds::video_length() const { return sim_.settings().delays.video; }

// Finishing and skipping a video are separate calls, so the caller picks CollectReward or
// CloseVideo by the time left, as back() does. None and Blocked do nothing.
void SimulatorAds::act(AdControl control) {
    switch (control) {
        case AdControl::CloseInterstitial:
            sim_.close_interstitial();
            break;
        case AdControl::CloseVideo:
            sim_.skip_rewarded_video();
            break;
        case AdControl::CollectReward:
            sim_.finish_rewarded_video();
            break;
        case AdControl::ConsentAccept:
            sim_.close_consent_form(platform::ConsentStatus::Personalized);
            break;
        case AdControl::ConsentDecline:
            sim_.close_consent_form(platform::ConsentStatus::NonPersonalized);
            break;
        case AdControl::None:
        case AdControl::Blocked:
            break;
    }
}

bool ad_covers_scene(const View& view) { return view.full_screen != View::FullScreen::None || view.form; }

// Turns a missing object into an exception that names its path, so callers use the reference
// without a null test.
Object& AdScreens::part(const std::string& path) const {
    Object* o = engine::find_by_path(*root_, path);
    if (!o) throw engine::SceneError(fmt::format("the ads' screens: no object {}", path));
    return *o;
}

// Called by the first update() that has an ad source. The paths show() asks for are looked up
// here, so a broken overlay is reported at the start and not when, say, the first video plays.
void AdScreens::build(const engine::SceneLibrary& scenes) {
    root_ = scenes.build_overlay("ads");
    for (const auto& [path, control] : control_paths) {
        Object& o = part(path);
        if (!o.button()) throw engine::SceneError(fmt::format("the ads' screens: {} is not a button", path));
        // Keyed by address, which works because root_ owns the objects and update() does not build
        // a second tree over an existing one.
        controls_[&o] = control;
    }
    for (const char* path :
         {"/Ads/Banner", "/Ads/Side", "/Ads/Interstitial", "/Ads/Video", "/Ads/Consent", "/Ads/Video/Column/Dial/Count",
          "/Ads/Video/Column/Dial/Check", "/Ads/Video/Column/Played", "/Ads/Video/Column/Body",
          "/Ads/Video/Column/Note", "/Ads/Video/Column/Done", "/Ads/Consent/Card/Why"})
        part(path);
    // show() dereferences these label and image pointers without a test.
    if (!part("/Ads/Video/Column/Dial/Count").label() || !part("/Ads/Video/Column/Played").image() ||
        !part("/Ads/Video/Column/Dial").image())
        throw engine::SceneError("the ads' screens: the video's dial needs a picture and a label, its bar a picture");
}

// Relabels only when the language differs from the last one. Labels without localized texts keep
// theirs; one that lacks the language falls back to English, and at() throws if that is missing
// too.
void AdScreens::use_language(const std::string& language) {
    if (language == language_) return;
    language_ = language;
    ++changes_;
    each(*root_, [&](Object& o) {
        if (platform::Label* l = o.label(); l && !l->localized().empty()) {
            auto it = l->localized().find(language);
            l->set_text(it != l->localized().end() ? it->second : l->localized().at("en"));
        }
    });
}

// Writes a property only where it differs, so showing the same view again on the same layout
// leaves changes_ as it was.
void AdScreens::show(const View& v, double video_length, const engine::LayoutInput& input) {
    auto active = [&](const std::string& path, bool on) {
        Object& o = part(path);
        if (o.active_self() == on) return;
        o.set_active(on);
        ++changes_;
    };
    auto anchor = [&](Object& o, platform::Vec2 min, platform::Vec2 max, platform::Vec2 pivot, float y) {
        auto& r = o.rect();
        if (same(r.anchor_min, min) && same(r.anchor_max, max) && same(r.pivot, pivot) && r.local_position.y == y)
            return;
        r.anchor_min = min;
        r.anchor_max = max;
        r.pivot = pivot;
        r.local_position.y = y;
        ++changes_;
    };

    // The banner: along the bottom, at a height the app gives in pixels from the top, or a strip
    // at a side.
    const bool side = v.banner == platform::ad_type::banner_left || v.banner == platform::ad_type::banner_right;
    // The bottom banner and the side strip exclude each other; the side wins even if banner_view
    // is set.
    active("/Ads/Banner", !side && (v.banner_view || v.banner != 0));
    active("/Ads/Side", side);
    Object& banner = part("/Ads/Banner");
    if (v.banner_view) {
        const float scale = engine::pixels_per_unit(input.screen);
        // Pixels from the screen's top become canvas units below the top inset: 1000 px with a 100
        // px inset at scale 2 gives 450 units, so the position is -450.
        const float below_top = float(std::max(0, v.banner_view_y - input.screen.insets.top)) / scale;
        // The height comes from the previous layout. With no box yet, the whole inset height
        // counts as room; later the clamp keeps the banner's foot inside the insets.
        const engine::LayoutBox* was = layout_.box(banner);
        const float room = layout_.inset_area().h - (was ? was->rect.h : 0);
        anchor(banner, {0, 1}, {1, 1}, {0.5f, 1}, -std::clamp(below_top, 0.0f, std::max(0.0f, room)));
    } else {
        anchor(banner, {0, 0}, {1, 0}, {0.5f, 0}, 0);
    }
    // Anchor and pivot share this x, which keeps the strip's outer edge on its side of the screen.
    const float at = v.banner == platform::ad_type::banner_right ? 1.0f : 0.0f;
    anchor(part("/Ads/Side"), {at, 0}, {at, 1}, {at, 0.5f}, 0);

    active("/Ads/Interstitial", v.full_screen == View::FullScreen::Interstitial);
    active("/Ads/Video", v.full_screen == View::FullScreen::RewardedVideo);
    active("/Ads/Consent", v.form);
    // A refused back press is remembered only while the form is up, so the next form starts
    // without the Why text.
    back_refused_ = back_refused_ && v.form;
    active("/Ads/Consent/Card/Why", back_refused_);
    if (v.full_screen == View::FullScreen::RewardedVideo) {
        const bool done = v.video_remaining <= 0;
        active("/Ads/Video/Bar/Close", !done);
        active("/Ads/Video/Bar/Collect", done);
        active("/Ads/Video/Column/Body", !done);
        active("/Ads/Video/Column/Note", !done);
        active("/Ads/Video/Column/Done", done);
        active("/Ads/Video/Column/Collect", done);
        active("/Ads/Video/Column/Dial/Check", done);
        // Whole seconds left; the simulator's delays are at most a day, so they fit the dial.
        const std::string seconds =
            done ? std::string()
                 : std::to_string(
                       std::lround(std::ceil(std::min(v.video_remaining, services::adsim::max_delay_seconds))));
        platform::Label& count = *part("/Ads/Video/Column/Dial/Count").label();
        // 4.2 s left reads 5, and the last fraction of a second still reads 1.
        if (count.text() != seconds) {
            count.set_text(seconds);
            ++changes_;
        }
        platform::Image& dial = *part("/Ads/Video/Column/Dial").image();
        if (dial.colour() != (done ? dial_done : dial_playing)) {
            dial.set_colour(done ? dial_done : dial_playing);
            ++changes_;
        }
        // With 12 s left of 30 this is 0.6. A length of zero counts as fully played, which also
        // avoids the division.
        const double played = video_length > 0 ? std::clamp(1.0 - v.video_remaining / video_length, 0.0, 1.0) : 1.0;
        platform::Image& bar = *part("/Ads/Video/Column/Played").image();
        // Compared after narrowing to float; the unrounded double could differ from the stored
        // amount each time and count as a change.
        if (bar.fill_amount() != float(played)) {
            bar.set_fill_amount(float(played));
            ++changes_;
        }
    }
}

// Without a source an existing tree is still brought up to date, with a default View; with neither
// there is nothing to do.
void AdScreens::update(const engine::SceneLibrary& scenes, const AdSource* ads, const std::string& language,
                       engine::LayoutInput input, const engine::TextMeasure& measure) {
    view_ = ads ? ads->view() : View{};
    reserve_ = {};
    if (!ads && !root_) return;
    if (!root_) build(scenes);
    use_language(language);
    input.reserved = {};
    show(view_, ads ? ads->video_length() : 0, input);
    // Has to follow show() and precede the loop below, which reads the new boxes.
    layout_.update(*root_, 1, changes_, input, measure);
    // The band the banner takes, counted from the insets' edge it lies on.
    for (const char* path : {"/Ads/Banner", "/Ads/Side"}) {
        const engine::LayoutBox* b = layout_.box(part(path));
        if (!b) continue;
        const engine::CanvasRect inside = layout_.inset_area();
        const float k = layout_.scale();
        auto px = [&](float units) { return std::max(0, int(std::lround(units * k))); };
        // Wider than tall means a strip across the screen. Its band runs from the inset's foot to
        // the strip's top: y 0 and height 150 at scale 0.5 reserve 75 px.
        if (b->rect.h < b->rect.w) {
            // A banner in the upper half leaves the controls below it be.
            if (b->rect.y + b->rect.h / 2 < inside.y + inside.h / 2)
                reserve_.bottom = px(b->rect.y + b->rect.h - inside.y);
        } else if (b->rect.x < inside.x + inside.w / 2) {
            reserve_.left = px(b->rect.x + b->rect.w - inside.x);
        } else {
            reserve_.right = px(inside.x + inside.w - b->rect.x);
        }
    }
}

// Returns whether the press was used up. The form is asked first and is not closed by it: the
// press only makes the next show() display the Why text.
bool AdScreens::back(AdSource& ads) {
    if (!covers_scene()) return false;
    if (view_.form) {
        back_refused_ = true;
        ++changes_;
    } else if (view_.full_screen == View::FullScreen::Interstitial) {
        ads.act(AdControl::CloseInterstitial);
    } else {
        ads.act(view_.video_remaining > 0 ? AdControl::CloseVideo : AdControl::CollectReward);
    }
    return true;
}

AdControl AdScreens::control_of(const Object& o) const {
    auto it = controls_.find(&o);
    return it == controls_.end() ? AdControl::None : it->second;
}

Object* AdScreens::button_at(platform::Vec2 point) const { return root_ ? layout_.button_at(*root_, point) : nullptr; }

// A button that is not in controls_ is no control and falls through to the Blocked test.
AdControl AdScreens::control_at(platform::Vec2 point) const {
    if (!root_) return AdControl::None;
    if (const Object* b = button_at(point))
        if (const AdControl c = control_of(*b); c != AdControl::None) return c;
    if (covers_scene() || layout_.graphic_at(*root_, point)) return AdControl::Blocked;
    return AdControl::None;
}

}  // namespace hosts::render
