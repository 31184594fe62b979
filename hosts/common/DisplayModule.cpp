/*
 * Hands out the table of drawing functions, either one the program provided or one fetched from
 * the module on first use. The table last handed out is remembered, so callers can ask for it
 * without causing a load.
 */
#include "hosts/common/DisplayModule.h"

#include "platform/Modules.h"

namespace hosts::common {

namespace {

const DisplayFunctions& load() {
    try {
        auto entry = reinterpret_cast<const DisplayFunctions* (*)()>(
            platform::module_entry(display_module_file, display_entry_name));
        return *entry();
    } catch (const std::runtime_error& e) {
        throw DisplayModuleError(std::string("the drawing module cannot be loaded: ") + e.what());
    }
}

const DisplayFunctions* loaded = nullptr;
const DisplayFunctions* provided = nullptr;

}  // namespace

const DisplayFunctions& display_functions() {
    if (provided) return *(loaded = provided);
    // If load throws, the static stays uninitialised and the next call tries again.
    static const DisplayFunctions& module = load();
    loaded = &module;
    return module;
}

void provide_display_functions(const DisplayFunctions& functions) { provided = &functions; }

const DisplayFunctions* loaded_display_functions() { return loaded; }

}  // namespace hosts::common
