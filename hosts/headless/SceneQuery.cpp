#include "hosts/headless/SceneQuery.h"

namespace headless {

platform::Script* first_instance(platform::Object* root, const platform::ScriptClassInfo& info) {
    platform::Script* found = nullptr;
    if (!root) return nullptr;
    walk(*root, [&](platform::Object& o) {
        if (found) return;
        for (const auto& s : o.scripts())
            if (info.is_instance(*s)) {
                found = s.get();
                return;
            }
    });
    return found;
}

}  // namespace headless
