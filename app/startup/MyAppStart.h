#pragma once

#include "platform/Script.h"

namespace app {

// Marks the first splash scene; no behaviour of its own.
class MyAppStart : public platform::Script {};

}  // namespace app
