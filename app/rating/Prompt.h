#pragma once

// The link the rating prompt and the share text give: the app's store page.

#include <string>

namespace app {

namespace rating {

// "market://details?id=" followed by the running app's identifier, as is.
std::string store_link();

}  // namespace rating

}  // namespace app
