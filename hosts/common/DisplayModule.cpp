#include "hosts/common/DisplayModule.h"

#include "services/common/Modules.h"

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

}  // namespace

const Functions& functions() {
    static const Functions& loaded = load();
    return loaded;
}

}  // namespace hosts::display
