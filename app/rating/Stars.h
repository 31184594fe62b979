#pragma once

#include "app/rating/StarRow.h"

namespace app {

// The main scene's star row: it starts dark, and each rating lights stars up to it and never
// turns one off.
class Stars final : public StarRow {
public:
    Stars() : StarRow({.dark_at_start = true, .turns_off_above = false}) {}
};

}  // namespace app
