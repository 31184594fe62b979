/*
 * Resolves slash-separated names to objects by walking down one child name at a time, from the
 * scene root or relative to a given object.
 */
#include "engine/ObjectPath.h"

#include <string>

namespace engine {

platform::Object* find_by_path(platform::Object& root, std::string_view path) {
    if (path.size() < 2 || path[0] != '/') return nullptr;
    platform::Object* o = nullptr;
    std::size_t begin = 1;
    // For "/A/B" the parts begin at 1 and 3, and begin = 5 ends the loop.
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string_view::npos) end = path.size();
        const std::string part(path.substr(begin, end - begin));
        o = o ? o->find_child(part) : (part == root.name() ? &root : nullptr);
        if (!o) return nullptr;
        begin = end + 1;
    }
    return o;
}

const platform::Object* find_below(const platform::Object& o, std::string_view path) {
    const platform::Object* at = &o;
    std::size_t begin = 0;
    // An empty path still makes one pass, looking for a child with an empty name, so it does not
    // mean `o` itself.
    while (at && begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string_view::npos) end = path.size();
        at = at->find_child(std::string(path.substr(begin, end - begin)));
        begin = end + 1;
    }
    return at;
}

}  // namespace engine
