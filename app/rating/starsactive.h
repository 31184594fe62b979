#pragma once

#include "app/rating/StarRow.h"

namespace app {

// The install screen's star row: it keeps the scene's state at start, and each rating also turns
// off the stars above.
class starsactive final : public StarRow {
public:
    starsactive() : StarRow({.dark_at_start = false, .turns_off_above = true}) {}
};

}  // namespace app
