#pragma once

// Hands work to the main thread, from any thread; the items run in the order they were posted.
// Whoever wires a service hands it one (the engine's main-thread queue, drained each frame).

#include <functional>

namespace platform {

using Poster = std::function<void(std::function<void()>)>;

}  // namespace platform
