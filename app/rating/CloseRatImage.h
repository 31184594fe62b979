#pragma once

#include "app/rating/PromptCloser.h"

namespace app {

// The install screen's rating prompt: dismissed, or the store page opened.
class CloseRatImage final : public PromptCloser {};

}  // namespace app
