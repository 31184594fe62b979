/*
 * Chooses font files, opens them and answers which face draws a character. Building Fonts fills
 * four faces, two roles in two weights, each accepted only if it has its role's probe letters, or
 * throws. Later lookups try those faces first, then walk the machine's fonts, which are opened on
 * demand and remembered. A face holds its file open in both FreeType and HarfBuzz. The faces share
 * one FreeType library, so they have to be gone before it is closed.
 */
#include "hosts/render/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace hosts::render {

namespace {

// The probes decide whether a candidate is accepted, whatever family it turns out to be;
// script_name only serves the error message.
struct Wanted {
    const char* script_name;
    std::vector<const char*> families;  // fontconfig family names, preferred first
    const char* language;               // for the generic fallback
    std::vector<char32_t> probes;       // code points the face must have
};

const Wanted& wanted(FontRole role) {
    static const Wanted text{"Latin and Cyrillic",
                             {"Noto Sans", "DejaVu Sans", "Liberation Sans"},
                             "ru",
                             {U'A', U'a', U'\u00E3', U'\u00F1', U'\u0416', U'\u044F'}};
    static const Wanted arabic{"Arabic",
                               {"Noto Sans Arabic", "Noto Naskh Arabic", "DejaVu Sans"},
                               "ar",
                               {U'\u0627', U'\u0644', U'\u0639', U'\u0631', U'\u0628', U'\u064A'}};
    return role == FontRole::Arabic ? arabic : text;
}

// Whether the font file has a glyph for every probe (face 0 of the file).
bool covers(FT_Library library, const std::string& path, const std::vector<char32_t>& probes) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return false;
    // FreeType selects a Unicode character map on opening when the font has one, so code points
    // are looked up directly; index 0 is the missing glyph.
    bool all = std::all_of(probes.begin(), probes.end(), [&](char32_t c) { return FT_Get_Char_Index(face, c) != 0; });
    FT_Done_Face(face);
    return all;
}

struct Found {
    std::string path;
    bool is_bold = false;
};

// A request for a family (or a generic name with a language) in a weight, with fontconfig's
// substitutions applied.
FcPattern* request(FcConfig* config, const char* family, const char* language, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (language) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before the pattern is matched or sorted. The caller owns the
    // returned pattern and destroys it.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// fontconfig's best file for a family (or a generic name with a language) and weight.
std::optional<Found> match(FcConfig* config, const char* family, const char* language, bool bold) {
    FcPattern* pattern = request(config, family, language, bold);
    FcResult result = FcResultNoMatch;
    // This is the nearest font, not necessarily the family asked for: without Noto Sans installed
    // another family may come back, so the caller still runs covers() on the file.
    FcPattern* font = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return std::nullopt;
    std::optional<Found> found;
    FcChar8* file = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    // The file name belongs to the pattern, so it is copied into Found before the pattern is
    // destroyed.
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        found = Found{reinterpret_cast<const char*>(file), weight >= FC_WEIGHT_DEMIBOLD};
    }
    FcPatternDestroy(font);
    return found;
}

std::optional<Found> find_with_fontconfig(FcConfig* config, FT_Library library, FontRole role, bool bold) {
    if (!config) return std::nullopt;
    const Wanted& w = wanted(role);
    for (const char* family : w.families)
        if (auto f = match(config, family, nullptr, bold); f && covers(library, f->path, w.probes)) return f;
    if (auto f = match(config, "sans-serif", w.language, bold); f && covers(library, f->path, w.probes)) return f;
    return std::nullopt;
}

// The probe letters as UTF-8, space-separated, for messages.
std::string letters(const std::vector<char32_t>& code_points) {
    std::string out;
    for (char32_t c : code_points) {
        if (!out.empty()) out += ' ';
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // U+0416 becomes 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 = 0x96. The three-byte branch
            // below is right up to U+FFFF, so probes have to stay under U+10000.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Lists the .ttf and .otf files directly in the folder, in any letter case. Directory order is
// unspecified and find_in_folder() takes the first fit, so the sort keeps the choice the same from
// run to run.
std::vector<std::string> font_files(const std::string& dir) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) throw FontError("font folder '" + dir + "' cannot be read: " + ec.message());
    std::vector<std::string> files;
    for (const auto& entry : it) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".ttf" || ext == ".otf") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Returns the first upright face of the wanted weight that has the probes. When bold is wanted and
// only a regular face fits, that one is returned with is_bold false, and the constructor then
// emboldens it. A bold face never stands in for regular, so a folder with bold files alone gives
// nothing.
std::optional<Found> find_in_folder(FT_Library library, const std::vector<std::string>& files, FontRole role,
                                    bool bold) {
    const Wanted& w = wanted(role);
    std::optional<Found> regular;
    for (const auto& path : files) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) continue;
        bool is_bold = face->style_flags & FT_STYLE_FLAG_BOLD;
        bool italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
        FT_Done_Face(face);
        if (italic || !covers(library, path, w.probes)) continue;
        if (is_bold == bold) return Found{path, is_bold};
        if (!is_bold && !regular) regular = Found{path, false};
    }
    return regular;
}

}  // namespace

// fontconfig's configuration, kept for the fallbacks; the machine's fonts as fontconfig orders
// them for sans-serif text of each weight (sorted when first needed), and the faces opened from
// them (at most one per font on the machine).
struct Fonts::Machine {
    // May be null when fontconfig cannot load; fonts() and find() then yield null, and only the
    // faces already chosen are left to draw with.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcFontSet* sorted[2] = {nullptr, nullptr};  // [bold]
    // Keyed by file, face index and emboldening, since the same file emboldened is a separate
    // FontFace. A null value marks a face that could not be opened, so it is not tried again.
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<FontFace>> opened;

    ~Machine() {
        opened.clear();
        for (FcFontSet* set : sorted)
            if (set) FcFontSetDestroy(set);
        if (config) FcConfigDestroy(config);
    }

    FcFontSet* fonts(bool bold) {
        if (!sorted[bold] && config) {
            FcPattern* pattern = request(config, "sans-serif", nullptr, bold);
            FcResult result = FcResultNoMatch;
            // FcFalse keeps the whole list. Trimming would drop fonts that add no new characters,
            // and find() might then skip a bitmap or colour font whose outline counterpart had
            // been trimmed away because of it.
            sorted[bold] = FcFontSort(config, pattern, FcFalse, nullptr, &result);
            FcPatternDestroy(pattern);
        }
        return sorted[bold];
    }

    // The first font in fontconfig's order whose character set has the code point and whose face
    // maps it to a glyph. Fonts drawn from bitmaps or colour layers are passed over: glyph images
    // here are FreeType's outlines.
    const FontFace* find(FT_Library library, char32_t c, bool bold) {
        FcFontSet* set = fonts(bold);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcCharSet* chars = nullptr;
            // The character set comes with the pattern, so most fonts are ruled out without
            // opening a file.
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, c))
                continue;
            FcBool flag = FcFalse;
            if (FcPatternGetBool(font, FC_OUTLINE, 0, &flag) == FcResultMatch && !flag) continue;
            if (FcPatternGetBool(font, FC_COLOR, 0, &flag) == FcResultMatch && flag) continue;
            if (FcPatternGetBool(font, FC_VARIABLE, 0, &flag) == FcResultMatch && flag) continue;
            FcChar8* file = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
            int index = 0, weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            // When bold is wanted, a regular font is emboldened but a demibold one is taken as it
            // is.
            const bool synthetic = bold && weight < FC_WEIGHT_DEMIBOLD;
            auto key = std::make_tuple(std::string(reinterpret_cast<const char*>(file)), index, synthetic);
            auto it = opened.find(key);
            if (it == opened.end()) {
                std::unique_ptr<FontFace> face;
                try {
                    face = std::make_unique<FontFace>(library, std::get<0>(key), synthetic, index);
                } catch (const FontError&) {
                    // A font fontconfig lists that cannot be read is no fallback; the next may be.
                }
                it = opened.emplace(std::move(key), std::move(face)).first;
            }
            if (it->second && it->second->glyph_for(c)) return it->second.get();
        }
        return nullptr;
    }
};

// FreeType and HarfBuzz have to open the same face and instance of the file, or the glyph numbers
// from shaping would not fit the glyph images.
FontFace::FontFace(FT_LibraryRec_* library, std::string path, bool synthetic_bold, int index)
    : path_(std::move(path)), index_(index), synthetic_bold_(synthetic_bold) {
    if (FT_New_Face(library, path_.c_str(), index, &ft_face_) != 0)
        throw FontError("font file '" + path_ + "' cannot be opened");
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path_.c_str());
    if (!blob) {
        // The destructor does not run when a constructor throws, so the FreeType face is released
        // here.
        FT_Done_Face(ft_face_);
        throw FontError("font file '" + path_ + "' cannot be read");
    }
    hb_face_t* face = hb_face_create(blob, unsigned(index) & 0xFFFF);
    hb_blob_destroy(blob);
    hb_font_ = hb_font_create(face);
    hb_face_destroy(face);
    // FreeType counts named instances from 1, with 0 for none, and HarfBuzz from 0. Index
    // 0x00020001 is face 1 with instance 2, which HarfBuzz is given as 1.
    if (unsigned instance = unsigned(index) >> 16) hb_font_set_var_named_instance(hb_font_, instance - 1);
    hb_font_extents_t extents{};
    if (hb_font_get_h_extents(hb_font_, &extents)) {
        // A new HarfBuzz font is scaled to its units per em, so the division gives fractions of
        // the font size: 1000 units with extents 1069 and -293 give 1.069 and 0.293. Without
        // extents the defaults from the class stay.
        float upem = float(hb_face_get_upem(hb_font_get_face(hb_font_)));
        ascender_ = float(extents.ascender) / upem;
        descender_ = float(-extents.descender) / upem;
    }
}

FontFace::~FontFace() {
    hb_font_destroy(hb_font_);
    FT_Done_Face(ft_face_);
}

unsigned FontFace::glyph_for(char32_t code_point) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(hb_font_, code_point, &glyph) ? glyph : 0;
}

Fonts::Fonts(const std::string& font_dir) {
    if (FT_Init_FreeType(&library_) != 0) throw FontError("the font rasteriser (FreeType) cannot start");
    try {
        std::vector<std::string> files;
        if (!font_dir.empty()) files = font_files(font_dir);
        // Made even when a font folder is given, because fallback() searches the machine's fonts
        // in both cases.
        machine_ = std::make_unique<Machine>();
        for (FontRole role : {FontRole::Text, FontRole::Arabic}) {
            for (bool bold : {false, true}) {
                auto found = font_dir.empty() ? find_with_fontconfig(machine_->config, library_, role, bold)
                                              : find_in_folder(library_, files, role, bold);
                if (!found) {
                    const Wanted& w = wanted(role);
                    std::string where = font_dir.empty() ? "through fontconfig (install fonts-noto-core or "
                                                           "fonts-dejavu-core, or pass --font-dir DIR)"
                                                         : "in font folder '" + font_dir + "'";
                    throw FontError(std::string("no font for ") + w.script_name + " text found " + where +
                                    "; wanted a face with the letters " + letters(w.probes));
                }
                faces_[int(role)][bold] = std::make_unique<FontFace>(library_, found->path, bold && !found->is_bold);
            }
        }
    } catch (...) {
        // The destructor will not run after a throw here, so this repeats its order: faces first,
        // then the library.
        for (auto& per_role : faces_)
            for (auto& f : per_role) f.reset();
        machine_.reset();
        FT_Done_FreeType(library_);
        throw;
    }
}

// Closing the library also frees the faces opened from it, so the FontFace objects, the machine's
// included, have to release theirs before that.
Fonts::~Fonts() {
    for (auto& per_role : faces_)
        for (auto& f : per_role) f.reset();
    machine_.reset();
    FT_Done_FreeType(library_);
}

// The pointer is never null, since the constructor throws unless all four faces were found.
FontFace& Fonts::face(FontRole role, bool bold) const { return *faces_[int(role)][bold]; }

// The label's own role goes first, so characters both faces have, such as a space, keep the look
// of the text around them.
const FontFace* Fonts::face_for(char32_t c, FontRole role, bool bold) const {
    const FontRole other = role == FontRole::Arabic ? FontRole::Text : FontRole::Arabic;
    for (FontRole r : {role, other})
        if (faces_[int(r)][bold]->glyph_for(c)) return faces_[int(r)][bold].get();
    return fallback(c, bold);
}

const FontFace* Fonts::fallback(char32_t c, bool bold) const {
    // The weight takes the lowest bit: U+0416 gives 0x82C for regular and 0x82D for bold.
    const std::uint32_t key = std::uint32_t(c) << 1 | std::uint32_t(bold);
    if (auto it = fallbacks_.find(key); it != fallbacks_.end()) return it->second;
    // Only the remembered answers go. The faces stay open in machine_, so pointers handed out
    // earlier remain valid.
    if (fallbacks_.size() >= 4096) fallbacks_.clear();
    const FontFace* face = c <= 0x10FFFF ? machine_->find(library_, c, bold) : nullptr;
    // Null is remembered too, so a character no font has does not cost a search of the whole list
    // each time.
    fallbacks_.emplace(key, face);
    return face;
}

}  // namespace hosts::render
