#pragma once

// Base class of the app's scripts. The engine calls the hooks: awake when the object is created,
// on_enable each time it is shown, start once before its first update, update once a frame while
// shown, the drag handlers on drags over its object, on_disable when hidden, on_destroy when
// destroyed. A script made with `new`/make_unique by another script has no object and receives
// no hooks.

#include "platform/Types.h"

namespace platform {

class Object;

struct PointerEvent {
    Vec2 position;  // screen pixels
    Vec2 delta;     // movement since the previous drag event, screen pixels, y up
};

class Script {
public:
    virtual ~Script() = default;
    Object* object() const { return object_; }

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void on_begin_drag(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

private:
    friend class EngineAccess;
    Object* object_ = nullptr;
    bool started_ = false;
    bool awoken_ = false;
};

}  // namespace platform
