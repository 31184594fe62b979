#pragma once

// Object paths: "/Root/Child/Leaf" from the scene root, the root's own name first.

#include <string_view>

#include "platform/Object.h"

namespace engine {

// The object at `path` below `root`, or null when the path names none.
platform::Object* find_by_path(platform::Object& root, std::string_view path);
// The object at a relative path ("Child/Leaf") below `o`, or null.
const platform::Object* find_below(const platform::Object& o, std::string_view path);

}  // namespace engine
