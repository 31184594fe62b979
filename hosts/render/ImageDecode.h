#pragma once

// Whether an image file decodes whole, as the renderer would read it.

#include <string>

namespace hosts::render {

// "" when the file at `path` decodes as an image; otherwise why it does not (a truncated PNG,
// not an image at all).
std::string image_problem(const std::string& path);

}  // namespace hosts::render
