#pragma once

// The fonts labels are drawn with: one face for Latin and Cyrillic text and one for Arabic, each
// in a regular and a bold weight, found through fontconfig or in a folder of font files. A
// character neither face has is drawn from the first face fontconfig offers that has it, as a
// phone's text stack falls back through the fonts it has. Shaping uses HarfBuzz on the font
// file; glyph images come from FreeType. Main thread only.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct hb_font_t;
struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace hosts::render {

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Which text a face is picked for.
enum class FontRole { Text = 0, Arabic = 1 };

class FontFace {
public:
    // Face `index` of the file (a collection holds several; the high 16 bits pick a named
    // instance of a variable font, as fontconfig and FreeType number them).
    FontFace(FT_LibraryRec_* library, std::string path, bool synthetic_bold, int index = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    int index() const { return index_; }
    // The font's own glyph for a code point, 0 when it has none.
    unsigned glyph_for(char32_t code_point) const;
    // Unscaled HarfBuzz font (scale = units per em); callers set the scale they shape at.
    hb_font_t* hb_font() const { return hb_font_; }
    FT_FaceRec_* ft_face() const { return ft_face_; }
    // Whether glyph images are emboldened (no bold file was found).
    bool synthetic_bold() const { return synthetic_bold_; }
    // Ascender and descender (positive) per pixel of font size.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }

private:
    std::string path_;
    int index_;
    bool synthetic_bold_;
    FT_FaceRec_* ft_face_ = nullptr;
    hb_font_t* hb_font_ = nullptr;
    float ascender_ = 0.9f;
    float descender_ = 0.25f;
};

class Fonts {
public:
    // Finds the faces through fontconfig, or among the font files of `font_dir` when it is not
    // empty: the folder's faces are then the app's own, and characters they lack still fall back
    // to the machine's fonts. Throws FontError naming the script that has no font.
    explicit Fonts(const std::string& font_dir = "");
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    FontFace& face(FontRole role, bool bold) const;
    // The face that draws a code point in text of `role`: that role's face, the other role's,
    // then fallback(); null when no font has it.
    const FontFace* face_for(char32_t code_point, FontRole role, bool bold) const;
    // The first face fontconfig offers (sans-serif, in that weight where one has it) with a
    // glyph for the code point, emboldened when bold is wanted and it has no bold; null when
    // none has one. Remembered per code point and weight, so it costs a lookup per frame.
    const FontFace* fallback(char32_t code_point, bool bold) const;
    FT_LibraryRec_* library() const { return library_; }

private:
    struct Machine;  // fontconfig's view of the machine's fonts, and the faces opened from it
    FT_LibraryRec_* library_ = nullptr;
    std::unique_ptr<FontFace> faces_[2][2];  // [role][bold]
    std::unique_ptr<Machine> machine_;
    // Code points and weights asked of fallback(), with their face (null: none has it). Only
    // characters the app's faces lack come here, so few; it is emptied should it ever grow large.
    mutable std::unordered_map<std::uint32_t, const FontFace*> fallbacks_;
};

}  // namespace hosts::render
