/*
 * Answers ATK's questions about the application by filling three hooks of the AtkUtil class on the
 * first call. Later calls only swap the pointer get_root() returns, so the root can be replaced or
 * cleared at will.
 */
#include "hosts/desktop/atspi/ApplicationRoot.h"

#include "hosts/common/BuildInfo.h"

namespace hosts::desktop::atspi {

namespace {

AtkObject* application_root = nullptr;

AtkObject* get_root() { return application_root; }
const gchar* toolkit_name() { return "ModShelf"; }
const gchar* toolkit_version() { return build_info::version; }

}  // namespace

void set_application_root(AtkObject* root) {
    static const bool filled_in = [] {
        // This class reference is never released, which keeps the class and its hooks alive.
        auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
        util->get_root = get_root;
        util->get_toolkit_name = toolkit_name;
        util->get_toolkit_version = toolkit_version;
        return true;
    }();
    (void)filled_in;
    application_root = root;
}

}  // namespace hosts::desktop::atspi
