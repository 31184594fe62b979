/*
 * Registers CloseRat with the fields and operations that PromptCloser::describe lists.
 */
#include "app/rating/CloseRat.h"

namespace app {

static const platform::Registration<CloseRat> registration("CloseRat", [](auto& c) { PromptCloser::describe(c); });

}  // namespace app
