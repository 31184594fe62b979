#pragma once

// The screen the app is drawn on. A host reports its display (a phone's screen, a window, a
// picture): its size, the parts that system bars and the camera cut-out cover, its density and the
// player's text size. The app is portrait: its screen is the whole of a portrait display, and a
// portrait column in the middle of a wider one.

namespace engine {

// Pixels along each edge that the system draws over (status bar, cut-out, navigation bar).
struct Insets {
    int top = 0, bottom = 0, left = 0, right = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

struct Display {
    int width = 1080, height = 1920;  // pixels
    Insets insets;
    float density = 2.625f;  // pixels per density-independent pixel (dp)
    float font_scale = 1;    // the player's text size, 1 being the system's default
    friend bool operator==(const Display&, const Display&) = default;
};

// The app's screen: where it lies in the display, its size, and the insets that reach it.
struct ScreenShape {
    int x = 0, y = 0;                 // of its top-left corner in the display
    int width = 1080, height = 1920;  // pixels
    Insets insets;
    float density = 2.625f;
    float font_scale = 1;
    friend bool operator==(const ScreenShape&, const ScreenShape&) = default;
};

// The widest the app's screen gets, as a fraction of its height, unless that is narrower than a
// phone.
inline constexpr float widest_screen = 0.75f;

ScreenShape screen_of(const Display& display);

// The text sizes a player can choose, as phones offer them.
inline constexpr float min_font_scale = 0.85f;
inline constexpr float max_font_scale = 2.0f;

// The density a phone of that size has when nothing says otherwise: its short side is 411 dp.
float phone_density(int width, int height);

}  // namespace engine
