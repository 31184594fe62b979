#pragma once

// The engine's access to the private parts of objects and scripts.

#include "platform/Object.h"
#include "platform/Script.h"

namespace platform {

class EngineAccess {
public:
    static void set_active_flag(Object& o, bool active) { o.active_ = active; }
    static void set_owner(Script& s, Object* o) { s.object_ = o; }
    static bool started(const Script& s) { return s.started_; }
    static void set_started(Script& s) { s.started_ = true; }
    static bool awoken(const Script& s) { return s.awoken_; }
    static void set_awoken(Script& s) { s.awoken_ = true; }
};

}  // namespace platform

namespace engine {
using platform::EngineAccess;
}
