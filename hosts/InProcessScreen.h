#pragma once

// A session's screen for a program that links the screen itself (the look check, the session
// fuzzer), where the executable reaches it through the drawing module (hosts/Main.cpp).

#include "hosts/headless/Session.h"
#include "hosts/screen/HeadlessScreen.h"

namespace hosts {

inline hosts::headless::Session::Screen in_process_screen() {
    using screen::HeadlessScreen;
    hosts::headless::Session::Screen s;
    s.start = [](services::adsim::Simulator* simulator) { HeadlessScreen::start(simulator); };
    s.follow = [] { HeadlessScreen::current()->follow(); };
    s.press = [](platform::Object& o) { return HeadlessScreen::current()->press(o); };
    s.tap_refusal = [](platform::Object& o) { return HeadlessScreen::current()->tap_refusal(o); };
    s.scroll = [](platform::Object& o, float dy) { return HeadlessScreen::current()->scroll(o, dy); };
    s.screenshot = [](const std::string& file) { return HeadlessScreen::current()->screenshot(file); };
    s.accessibility = [] { return HeadlessScreen::current()->accessibility(); };
    s.key = [](const std::string& name) { return HeadlessScreen::current()->key(name); };
    s.announcements = [] { return HeadlessScreen::current()->announcements(); };
    s.pointer = [] { HeadlessScreen::current()->pointer_used(); };
    s.back = [] { return HeadlessScreen::current()->back(); };
    s.open_share = [](const std::string& text) { HeadlessScreen::current()->open_share(text); };
    return s;
}

}  // namespace hosts
