#pragma once

#include "platform/Script.h"

namespace app {

// Marks the second splash scene; no behaviour of its own.
class ad : public platform::Script {};

}  // namespace app
