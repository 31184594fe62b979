#pragma once

#include "app/rating/PromptCloser.h"

namespace app {

// The main scene's rating prompt: dismissed, or the store page opened.
class CloseRat final : public PromptCloser {};

}  // namespace app
