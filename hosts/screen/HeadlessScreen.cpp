/*
 * Holds the process's one AppScreen and keeps it in step with the running app. follow refreshes
 * the ads and the layout, but reads the screen again only when something the reading depends on
 * has changed, and queues what a listener would hear. Presses, scrolls and keys work on the state
 * the last follow left, and their effects reach the tree at the next one. The commands that return
 * a string give an empty one on success and the reason otherwise.
 */
#include "hosts/screen/HeadlessScreen.h"

#include <string>

#include "engine/Trace.h"
#include "hosts/render/Offscreen.h"
#include "hosts/render/SharedDrawing.h"

namespace hosts::screen {

namespace {

// Made on first use and null until start fills it.
std::unique_ptr<HeadlessScreen>& the_screen() {
    static std::unique_ptr<HeadlessScreen> screen;
    return screen;
}

}  // namespace

HeadlessScreen::HeadlessScreen(services::adsim::Simulator* simulator) : screen_(render::shared_fonts(), simulator) {}

HeadlessScreen* HeadlessScreen::current() { return the_screen().get(); }

HeadlessScreen& HeadlessScreen::start(services::adsim::Simulator* simulator) {
    // The new screen is built before the old one is deleted, so if the constructor throws, the old
    // one stays. After a success, pointers and references to the old screen are dead.
    the_screen().reset(new HeadlessScreen(simulator));
    return *the_screen();
}

HeadlessScreen::Seen HeadlessScreen::seen(engine::Runtime& rt) const {
    return Seen{rt.scene_root(),    rt.scene_loads(),          rt.visible_changes(),   rt.info().display,
                rt.language_code(), screen_.focus().focused(), screen_.focus().shown()};
}

void HeadlessScreen::follow() {
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt) return;
    // Comes before the layout, which shows the ads. Its result can be dropped because the same
    // change is kept for take_change.
    screen_.take_ads();
    // Leaves before take_change, so changes noted while no scene is loaded wait for the next one.
    if (!screen_.lay_out(*rt)) return;
    // Taken before the comparison below, so that the flag is cleared even when seen_ alone would
    // call for a reading.
    const bool changed = screen_.take_change();
    // seen_ starts empty and equals nothing, so the first follow with a scene always reads.
    if (!changed && seen_ == seen(*rt)) return;
    for (auto& a : screen_.read(*rt)) heard_.push_back(std::move(a));
    // The oldest go first and are counted: with 1003 queued, three are removed and dropped_ grows
    // by 3.
    for (; heard_.size() > max_heard; ++dropped_) heard_.pop_front();
    // Taken again after the reading, which can move the focus; the earlier value would make the
    // next follow read once more for nothing.
    seen_ = seen(*rt);
}

engine::Heard HeadlessScreen::announcements() const {
    return {dropped_, std::vector<engine::Announcement>(heard_.begin(), heard_.end())};
}

std::string HeadlessScreen::tap_refusal(platform::Object& o) {
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt || !rt->scene_root()) return "no scene is loaded";
    return screen_.tap_target(*rt->scene_root(), o).refusal;
}

std::string HeadlessScreen::press(platform::Object& o) {
    std::string refusal = tap_refusal(o);
    if (!refusal.empty()) return refusal;
    // The button's bindings run at once, as when a finger comes up on it. (A session makes the
    // pointer go down for the scripts that read it with `tap`.) A finger hides the focus ring.
    screen_.pointer_used();
    // The runtime is not null here: tap_refusal would have returned a reason without one.
    engine::Runtime::current()->tap(o);
    return "";
}

std::string HeadlessScreen::scroll(platform::Object& o, float dy) {
    const platform::Object* column = screen_.scrolling_column(o);
    if (!column) return "no scrolling column shows " + o.path() + " (its content fits)";
    // Its result is not passed on: a column already at its end counts as success.
    screen_.scroll_by(*column, dy);
    return "";
}

std::string HeadlessScreen::screenshot(const std::string& png_path) {
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt || !rt->scene_root()) return "no scene is loaded";
    const engine::Display& d = rt->info().display;
    // Widened before multiplying, since 50,000 x 50,000 does not fit in 32 bits. Exactly 10,000 x
    // 10,000 is still drawn.
    if ((long long)d.width * d.height > max_screenshot_pixels)
        return "screenshot: the display is " + std::to_string(d.width) + " x " + std::to_string(d.height) +
               " pixels, more than a screenshot may have (" + std::to_string(max_screenshot_pixels) + ")";
    return render::screenshot(png_path, *rt, screen_.layout(), focused());
}

const engine::AccessibleNode* HeadlessScreen::focused() const {
    // A focus can exist while its ring is hidden; then there is no node to draw a ring around, in
    // screenshots either.
    if (!screen_.focus().shown()) return nullptr;
    return engine::find_accessible(screen_.reading().tree.root, screen_.focus().focused());
}

std::optional<render::FocusRing> HeadlessScreen::focus_ring() const {
    engine::Runtime* rt = engine::Runtime::current();
    const engine::AccessibleNode* n = focused();
    if (!n || !rt || !rt->scene_root()) return std::nullopt;
    return render::focus_ring_of(screen_.layout(), *rt->scene_root(), *n);
}

std::string HeadlessScreen::key(const std::string& name) {
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt || !rt->scene_root()) return "no scene is loaded";
    using K = render::Key;
    const std::pair<const char*, K> keys[] = {
        {"tab", K::Next},  {"shift-tab", K::Previous}, {"left", K::Left},      {"right", K::Right},
        {"up", K::Up},     {"down", K::Down},          {"page-up", K::PageUp}, {"page-down", K::PageDown},
        {"enter", K::Use}, {"space", K::Use}};
    for (const auto& [key_name, key] : keys)
        if (name == key_name) {
            // A known key gives an empty string even when it changed nothing.
            screen_.press_key(*rt, key);
            return "";
        }
    return "key expects back, tab, shift-tab, left, right, up, down, page-up, page-down, enter or space";
}

void HeadlessScreen::open_share(const std::string& text) {
    // Set before the sheet opens, so its Copy writes to the trace from the start.
    screen_.share().set_copier(
        [](const std::string& copied) { engine::Trace::instance().line("clipboard: " + copied); });
    screen_.open_share(text);
}

}  // namespace hosts::screen
