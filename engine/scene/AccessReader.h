#pragma once

// A node's "access": how a screen reader reads it (role, name and what is said when it is done,
// in the five languages, the children that make it selected or describe it, its language, whether
// and how its text is announced, the value it speaks, what makes it busy, the scroll it moves).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Place.h"
#include "platform/Object.h"

namespace engine::scene {

// The names and paths "access" data gives, checked once the whole scene is made, since they may
// name objects made later.
class AccessChecks {
public:
    // Reads "access" into the object, keeping what refers to other objects.
    void read(const nlohmann::json& access, const Place& place, platform::Object& o);
    // Fails on a name or path that finds no fitting object below `root`; links the ones found.
    void resolve(platform::Object& root) const;

private:
    struct Child {
        platform::Object* object;
        const char* key;
        std::string child, source;
    };
    struct Path {
        platform::Object* object;
        std::string path, source;
    };
    std::vector<Child> children_;  // "selected_when", "described_by": below the object
    std::vector<Path> values_;     // "value.from": an object with a label
    std::vector<Path> busy_;       // "busy_while": an object with an image
};

}  // namespace engine::scene
