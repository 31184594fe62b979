#include "engine/SceneCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Registry.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// 64-bit FNV-1a: the digest guards against changed files, not against forgery (whoever can
// change the scenes can change the digest beside them).
class Hash {
public:
    void bytes(std::string_view s) {
        for (unsigned char c : s) {
            h_ ^= c;
            h_ *= 0x100000001B3ull;
        }
    }
    // Length first, so that consecutive fields cannot run into each other.
    void field(std::string_view s) {
        number(s.size());
        bytes(s);
    }
    void number(std::uint64_t n) { bytes(std::string_view(reinterpret_cast<const char*>(&n), sizeof n)); }
    std::string text() const { return fmt::format("{:016x}", h_); }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// Regular files under `dir`, as sorted paths relative to it; none when it is missing.
std::vector<std::string> files_under(const fs::path& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(dir).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// The first `limit` bytes of a file (all of it when `limit` is 0); a file that cannot be read
// yields a marker no file content can equal in length and text.
std::string read_file(const fs::path& path, std::size_t limit = 0) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "\xFF(unreadable)";
    if (limit == 0) return std::string(std::istreambuf_iterator<char>(in), {});
    std::string head(limit, '\0');
    in.read(head.data(), std::streamsize(limit));
    head.resize(std::size_t(in.gcount()));
    return head;
}

void hash_registry(Hash& h) {
    std::vector<const platform::ScriptClassInfo*> classes;
    for (const auto& c : platform::ScriptRegistry::instance().classes()) classes.push_back(&c);
    // Registration order follows link order, which differs between executables.
    std::sort(classes.begin(), classes.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const auto* c : classes) {
        h.field(c->name);
        h.number(c->create ? 1 : 0);
        h.number(c->fields.size());
        for (const auto& f : c->fields) {
            h.field(f.name);
            h.number(std::uint64_t(f.kind) << 3 | std::uint64_t(f.is_static) << 2 | std::uint64_t(f.optional) << 1 |
                     std::uint64_t(f.read_only));
        }
        h.number(c->operations.size());
        for (const auto& o : c->operations) {
            h.field(o.name);
            h.number(std::uint64_t(o.arg));
        }
    }
}

fs::path digest_path(const SceneLibrary& scenes) { return fs::path(scenes.scenes_dir()) / scene_digest_file; }

}  // namespace

std::string scene_digest(const SceneLibrary& scenes) {
    Hash h;
    h.field("scenes 1");
    const fs::path scene_dir(scenes.scenes_dir());
    for (const auto& name : files_under(scene_dir)) {
        if (name == scene_digest_file) continue;
        h.field(name);
        h.field(read_file(scene_dir / name));
    }
    // Validation asks the image folders only whether a name is there and, for sliced sprites,
    // the size in the PNG header (its first 24 bytes).
    // Folders count by their place in the search order, not their path: installed and build
    // trees differ there.
    for (const auto& dir : scenes.image_dirs()) {
        h.field("images");
        const std::vector<std::string> files = files_under(dir);
        h.number(files.size());
        for (const auto& name : files) {
            h.field(name);
            h.field(read_file(fs::path(dir) / name, 24));
        }
    }
    hash_registry(h);
    return h.text();
}

void validate_and_record(const SceneLibrary& scenes) {
    std::error_code ec;
    fs::remove(digest_path(scenes), ec);
    scenes.validate_all();
    const std::string digest = scene_digest(scenes);
    std::ofstream out(digest_path(scenes), std::ios::binary | std::ios::trunc);
    out << digest << '\n';
    if (!out.flush()) throw SceneError(fmt::format("{}: cannot write the file", digest_path(scenes).string()));
}

void check_scenes(const SceneLibrary& scenes) {
    std::string recorded = read_file(digest_path(scenes));
    while (!recorded.empty() && (recorded.back() == '\n' || recorded.back() == '\r')) recorded.pop_back();
    if (recorded == scene_digest(scenes)) return;
    scenes.validate_all();
}

}  // namespace engine
