/*
 * Checks the content that ships with the app and returns the problems as lines of text, an empty
 * list meaning none were found. check_all joins the catalogue check, the pack UUID check and, when
 * scenes or sources are given, the glyph check. The catalogue check reads fields through the
 * script registry, so the catalogue class has to be registered before it runs, and it hands each
 * skin file it finds to check_skin. A check stops early only where nothing further can be read;
 * otherwise it collects problems and carries on.
 */
#include "tools/contentcheck/ContentCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/Registry.h"
#include "platform/Types.h"
#include "tools/contentcheck/TextCoverage.h"
#include "tools/imagegen/SkinLayout.h"

namespace fs = std::filesystem;

namespace contentcheck {

namespace {

// The key for the registry lookup; it has to match the registered class name exactly, or
// check_catalogue ends with a single line.
const char* const kCatalogue = "nouinkscnkarign";
// Not read from a catalogue field, so check_catalogue tests this name in a step of its own.
const char* const kBonusPack = "furn.mcpack";

// Every localized field of the catalogue: three mod names and two descriptions per mod, each in
// the five languages.
std::vector<std::string> localized_fields() {
    // Gives 3 x (5 + 2 x 5) = 45 names. For mod 2 they include ModName2ESP, AboutModeSpanish2 and
    // AboutModeSpanish2_2: names and descriptions spell the languages differently, hence the two
    // lists.
    std::vector<std::string> out;
    for (int mod = 1; mod <= 3; ++mod) {
        const std::string n = std::to_string(mod);
        for (const char* part : {"EN", "RU", "ESP", "POR", "ARA"}) out.push_back("ModName" + n + part);
        for (const std::string& suffix : {n, n + "_2"})
            for (const char* part : {"EN", "RU", "Spanish", "Portuguese", "Arabic"})
                out.push_back("AboutMode" + std::string(part) + suffix);
    }
    return out;
}

// An empty string counts as blank too, since the search then finds nothing.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// Without the catalogue no field can be looked up, so that case returns at once. After that each
// fault adds a line and the remaining fields are still checked.
std::vector<std::string> check_catalogue(const std::string& streaming) {
    const auto* catalogue = platform::ScriptRegistry::instance().find(kCatalogue);
    if (!catalogue) return {std::string("the catalogue ") + kCatalogue + " is not registered"};
    std::vector<std::string> problems;
    // Reads a string field; a problem when it is missing or empty.
    auto text = [&](const std::string& field) -> std::optional<std::string> {
        const auto* f = catalogue->field(field);
        if (!f) {
            problems.push_back("catalogue field " + field + " is missing");
            return std::nullopt;
        }
        std::string value = f->text(nullptr);
        if (blank(value)) {
            problems.push_back("catalogue field " + field + " is empty");
            return std::nullopt;
        }
        return value;
    };
    // The values are dropped here; the call is made for the problem lines it adds.
    for (const auto& field : localized_fields()) text(field);
    // A missing or blank field gives no value and was reported by text(), so the colour test is
    // skipped and the field gets one line, not two.
    for (const char* field : {"ButtonTitleColor", "LoadingBar", "LoadingBack"})
        if (auto value = text(field); value && !platform::Colour::parse_html(*value))
            problems.push_back("catalogue field " + std::string(field) + ": \"" + *value +
                               "\" is not a colour (# and six hexadecimal digits)");
    // True only when the name is well formed and the file exists. The length is tested before
    // compare() because the subtraction would wrap for a name shorter than the ending. A name that
    // is just ".png" is refused, and so is "a/b.png", whose filename() is "b.png".
    auto file = [&](const std::string& what, const std::string& name, const char* ending) {
        if (fs::path(name).filename() != name || name.size() <= std::string(ending).size() ||
            name.compare(name.size() - std::string(ending).size(), std::string::npos, ending) != 0)
            problems.push_back(what + ": \"" + name + "\" must be a bare file name ending in " + ending);
        else if (!fs::is_regular_file(fs::path(streaming) / name))
            problems.push_back(what + " names " + name + ", which is not in " + streaming);
        else
            return true;
        return false;
    };
    for (const char* field : {"FileName1", "FileName2", "FileName3"})
        if (auto name = text(field)) file("catalogue field " + std::string(field), *name, ".mcpack");
    file("the bonus pack", kBonusPack, ".mcpack");
    for (int k = 1; k <= 6; ++k) {
        const std::string field = "Skin" + std::to_string(k);
        // The pixels are examined only once file() has found the image, so a missing skin is
        // reported once.
        if (auto name = text(field); name && file("catalogue field " + field, *name, ".png"))
            for (auto& p : check_skin(field, (fs::path(streaming) / *name).string())) problems.push_back(std::move(p));
    }
    return problems;
}

// Returns one line if the image cannot be used at all, otherwise up to two: a count of holes in
// the base layer and a count of stray texels. Counting keeps a badly wrong image from producing
// thousands of lines.
std::vector<std::string> check_skin(const std::string& field, const std::string& path) {
    const std::string what = "catalogue field " + field + " (" + fs::path(path).filename().string() + ")";
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return {what + ": not a readable PNG: " + IMG_GetError()};
    if (loaded->w != imagegen::skin_size || loaded->h != imagegen::skin_size)
        return {what + ": " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) +
                ", a skin must be a 64x64 PNG"};
    // Brings palette, RGB and other PNG formats to four bytes per pixel in the order R, G, B, A,
    // which the alpha lookup below relies on.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return {what + ": cannot read its pixels: " + SDL_GetError()};
    int holes = 0, strays = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are pitch bytes apart, which may be more than w * 4. With a pitch of 256, the
            // alpha of x = 2, y = 1 is at 256 + 8 + 3 = 267.
            const auto alpha = static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
            // Overlay texels meet neither condition, so they may have any alpha.
            if (imagegen::in_base_face(x, y) && alpha != 255) ++holes;
            if (!imagegen::in_any_face(x, y) && alpha != 0) ++strays;
        }
    std::vector<std::string> problems;
    if (holes > 0)
        problems.push_back(what + ": " + std::to_string(holes) +
                           " texels of the base layer are not opaque (standard 64x64 layout)");
    if (strays > 0)
        problems.push_back(what + ": " + std::to_string(strays) +
                           " texels outside every face are not transparent (standard 64x64 layout)");
    return problems;
}

// Looks for a manifest in each pack folder and in the folders directly inside it, no deeper. One
// map serves all the manifests, so a clash within a single pack is found as well.
std::vector<std::string> check_pack_uuids(const std::string& packs) {
    std::vector<std::string> problems;
    std::vector<fs::path> manifests;
    // With an error code a folder that cannot be opened yields an empty loop instead of an
    // exception, and is reported after it.
    std::error_code ec;
    for (const auto& pack : fs::directory_iterator(packs, ec)) {
        if (!pack.is_directory()) continue;
        if (fs::is_regular_file(pack.path() / "manifest.json")) manifests.push_back(pack.path() / "manifest.json");
        for (const auto& inner : fs::directory_iterator(pack.path()))
            if (inner.is_directory() && fs::is_regular_file(inner.path() / "manifest.json"))
                manifests.push_back(inner.path() / "manifest.json");
    }
    if (ec) return {"packs: cannot read " + packs + ": " + ec.message()};
    if (manifests.empty()) return {"packs: no manifest.json in " + packs};
    // Directory order is unspecified; sorting fixes which of two clashing packs is named as the
    // first owner.
    std::sort(manifests.begin(), manifests.end());
    std::map<std::string, std::string> owner;  // uuid -> where it was first seen
    for (const auto& path : manifests) {
        const std::string where = fs::relative(path, packs).generic_string();
        nlohmann::json m;
        try {
            std::ifstream in(path);
            m = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            problems.push_back("pack " + where + " does not parse: " + e.what());
            continue;
        }
        auto claim = [&](const nlohmann::json& uuid, const std::string& part) {
            if (!uuid.is_string()) {
                problems.push_back("pack " + where + ": " + part + " has no uuid");
                return;
            }
            // emplace leaves an existing entry alone and returns it, so a third use of a UUID is
            // still reported against the first owner.
            auto [it, fresh] = owner.emplace(uuid.get<std::string>(), where + " (" + part + ")");
            if (!fresh)
                problems.push_back("packs " + it->second + " and " + where + " (" + part + ") share the UUID " +
                                   it->first);
        };
        // A missing header becomes null here, which claim() reports as having no uuid.
        claim(m["header"].is_object() ? m["header"].value("uuid", nlohmann::json()) : nlohmann::json(), "header");
        if (m.contains("modules") && m["modules"].is_array())
            for (std::size_t i = 0; i < m["modules"].size(); ++i)
                claim(m["modules"][i].value("uuid", nlohmann::json()), "module " + std::to_string(i + 1));
    }
    return problems;
}

std::vector<std::string> check_texts(const Folders& folders) {
    std::vector<std::string> problems;
    std::vector<ShownText> texts = written_texts();
    auto add = [&](std::vector<ShownText> more) { texts.insert(texts.end(), more.begin(), more.end()); };
    if (!folders.scenes.empty()) {
        // A scene error costs only the scenes' texts; the sources and fonts are still checked.
        try {
            add(scene_texts(engine::SceneLibrary(folders.scenes, {folders.images})));
        } catch (const engine::SceneError& e) {
            problems.push_back(std::string("scenes: ") + e.what());
        }
    }
    if (!folders.sources.empty()) {
        std::error_code ec;
        // Tested first because the directory walk in source_texts throws when it cannot open the
        // folder.
        if (!fs::is_directory(folders.sources, ec))
            problems.push_back("sources: " + folders.sources + " is not a folder");
        else
            add(source_texts(folders.sources));
    }
    // The fonts are opened inside the try, so a failure becomes one more line beside the problems
    // already found.
    try {
        const hosts::render::Fonts fonts;
        for (auto& p : check_glyphs(fonts, texts)) problems.push_back(std::move(p));
    } catch (const hosts::render::FontError& e) {
        problems.push_back(std::string("fonts: ") + e.what());
    }
    return problems;
}

std::vector<std::string> check_all(const Folders& folders) {
    std::vector<std::string> problems = check_catalogue(folders.streaming);
    for (auto& p : check_pack_uuids(folders.packs)) problems.push_back(std::move(p));
    // An images folder alone does not start the text check, as it only serves the scenes.
    if (!folders.scenes.empty() || !folders.sources.empty())
        for (auto& p : check_texts(folders)) problems.push_back(std::move(p));
    return problems;
}

}  // namespace contentcheck
