#pragma once

// The build's check that every text the app can show has a glyph for each of its characters in
// the fonts this machine's fontconfig resolves, laid out as the window and screenshots lay it
// out (the app's faces, then fontconfig's fallbacks): a character no font has would be drawn as
// an empty box. Each such character is one problem naming where the text comes from, the text
// and the character.

#include <string>
#include <vector>

#include "engine/SceneLoader.h"
#include "hosts/render/Fonts.h"

namespace contentcheck {

// A text the app can show, and where it comes from.
struct ShownText {
    std::string where;  // "scene main.json: /Main/s2/Title, label text (ar)", "app/skins/SaveSkin.h:58 (toast)"
    std::string text;   // UTF-8
};

// Every label text of every scene and overlay (the ads' screens), in each of its languages.
std::vector<ShownText> scene_texts(const engine::SceneLibrary& scenes);

// A string literal of C++ source: its text (adjacent literals joined, escapes decoded), the line
// it starts on and the name it is given (the variable, field or call it is written in; "" when
// none is near).
struct SourceLiteral {
    int line = 0;
    std::string text;
    std::string name;
};
std::vector<SourceLiteral> string_literals(const std::string& source);

// Every string literal of the C++ files under `dir` (the app's scripts: the catalogue, toasts,
// button texts), named by their path from the folder above `dir`, line and name. Literals the
// app never shows (log lines) are checked too: their characters cost nothing to cover.
std::vector<ShownText> source_texts(const std::string& dir);

// What the app writes as it runs (the install's percentage, the seconds left of a video).
std::vector<ShownText> written_texts();

// One problem per character of a text that the fonts draw as .notdef, regular or bold.
std::vector<std::string> check_glyphs(const hosts::render::Fonts& fonts, const std::vector<ShownText>& texts);

}  // namespace contentcheck
