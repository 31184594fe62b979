/*
 * Registers CloseRatImage with the same fields and operations as CloseRat, through
 * PromptCloser::describe.
 */
#include "app/rating/CloseRatImage.h"

namespace app {

static const platform::Registration<CloseRatImage> registration("CloseRatImage",
                                                                [](auto& c) { PromptCloser::describe(c); });

}  // namespace app
