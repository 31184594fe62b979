/*
 * Finds script instances and visible panels by walking the object tree and reading fields through
 * the script registry.
 */
#include "hosts/headless/SceneQuery.h"

#include <string>

namespace hosts::headless {

platform::Script* first_instance(platform::Object* root, const platform::ScriptClassInfo& info) {
    platform::Script* found = nullptr;
    if (!root) return nullptr;
    walk(*root, [&](platform::Object& o) {
        // walk cannot be stopped early, so this test keeps a later instance from replacing the
        // first.
        if (found) return;
        for (const auto& s : o.scripts())
            if (info.is_instance(*s)) {
                found = s.get();
                return;
            }
    });
    return found;
}

// Both pointers are set or both are null, so callers need to test only the script.
MainController main_controller(platform::Object* root) {
    const auto* info = platform::ScriptRegistry::instance().find("AdsDemo");
    platform::Script* script = info ? first_instance(root, *info) : nullptr;
    return script ? MainController{info, script} : MainController{};
}

// Being in view means active along the whole parent chain: a panel under an inactive parent is not
// counted.
std::vector<int> panels_in_view(const platform::ScriptClassInfo& info, platform::Script* holder) {
    std::vector<int> shown;
    for (int k = 1; k <= panel_slots; ++k) {
        // Built by append: GCC 12 at -O2 misreads `"s" + std::to_string(k)` as an overlapping copy.
        std::string slot = "s";
        slot += std::to_string(k);
        const auto* f = info.field(slot);
        if (platform::Object* panel = f ? f->object(holder, 0) : nullptr; panel && panel->active_in_hierarchy())
            shown.push_back(k);
    }
    return shown;
}

}  // namespace hosts::headless
