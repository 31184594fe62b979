#pragma once

// The engine API the app's scripts call: application information, scenes, input, time and
// the debug log. Implemented by engine/; the values of the enumerations are the engine's own.

#include <string>

namespace platform {

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

enum class RuntimePlatform : int {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
    tvOS = 31,
    Switch = 32,
};

enum class KeyCode : int { Escape = 27 };

namespace application {
SystemLanguage system_language();
RuntimePlatform platform();
std::string identifier();  // the app's package name
std::string streaming_assets_path();
std::string persistent_data_path();
void quit();
}  // namespace application

namespace scene_manager {
// Replaces the current scene with scene `index` at the end of the current frame.
void load_scene(int index);
}  // namespace scene_manager

namespace screen {
int width();
int height();
}  // namespace screen

namespace input {
bool get_key_down(KeyCode key);          // went down during this frame
bool get_mouse_button_down(int button);  // 0: the primary pointer
}  // namespace input

namespace debug {
void log(const std::string& text);
void log_error(const std::string& text);
}  // namespace debug

namespace time {
double now();  // game time in seconds since launch
}  // namespace time

// Links: the platform's open-link. A link that cannot be opened is reported later to the app's
// hand-off failure handler (platform/HandOff.h).
namespace links {
void open_url(const std::string& url);
}  // namespace links

// A short message for the player, as the platform's toasts show it: in the running scene's toast
// (its notification, which a screen reader announces) for a few seconds. The trace says
// "toast: TEXT".
namespace toast {
void show(const std::string& text);
}  // namespace toast

}  // namespace platform
