/*
 * Builds the store link anew on each call from the identifier the engine reports.
 */
#include "app/rating/Prompt.h"

#include "platform/Engine.h"

namespace app {

namespace rating {

std::string store_link() { return "market://details?id=" + platform::application::identifier(); }

}  // namespace rating

}  // namespace app
