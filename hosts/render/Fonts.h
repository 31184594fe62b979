#pragma once

// The fonts labels are drawn with: one face for Latin and Cyrillic text and one for Arabic, each
// in a regular and a bold weight, found through fontconfig or in a folder of font files.
// Shaping uses HarfBuzz on the font file; glyph images come from FreeType. Main thread only.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
    FontFace(FT_LibraryRec_* library, std::string path, bool synthetic_bold);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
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
    bool synthetic_bold_;
    FT_FaceRec_* ft_face_ = nullptr;
    hb_font_t* hb_font_ = nullptr;
    float ascender_ = 0.9f;
    float descender_ = 0.25f;
};

class Fonts {
public:
    // Finds the faces through fontconfig, or among the font files of `font_dir` when it is not
    // empty. Throws FontError naming the script that has no font.
    explicit Fonts(const std::string& font_dir = "");
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    FontFace& face(FontRole role, bool bold) const;
    // Faces to try for a code point of a given role, preferred first.
    std::vector<FontFace*> chain(FontRole role, bool bold) const;
    FT_LibraryRec_* library() const { return library_; }

private:
    FT_LibraryRec_* library_ = nullptr;
    std::unique_ptr<FontFace> faces_[2][2];  // [role][bold]
};

}  // namespace hosts::render
