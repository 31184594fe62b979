#pragma once

// What a host plugs into the engine besides the Runtime itself.

#include <functional>
#include <string>

namespace engine {
// Called for every link the app opens (after its trace line); the desktop opens it for real.
void set_link_opener(std::function<void(const std::string&)> opener);
}  // namespace engine
