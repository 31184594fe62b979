#include "hosts/common/DisplayModule.h"

#include "platform/Modules.h"

namespace hosts::display {

namespace {

const Functions& load() {
    try {
        auto entry = reinterpret_cast<const Functions* (*)()>(services::module_entry(module_file, entry_name));
        return *entry();
    } catch (const std::runtime_error& e) {
        throw DisplayModuleError(std::string("the drawing module cannot be loaded: ") + e.what());
    }
}

const Functions* loaded = nullptr;

}  // namespace

const Functions& functions() {
    static const Functions& module = load();
    loaded = &module;
    return module;
}

const Functions* loaded_functions() { return loaded; }

}  // namespace hosts::display
