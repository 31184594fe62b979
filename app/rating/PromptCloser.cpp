#include "app/rating/PromptCloser.h"

#include "app/rating/Prompt.h"
#include "platform/Engine.h"

namespace app {

// The prompt first, then its backdrop.
void PromptCloser::CloseRate() {
    rat->object().set_active(false);
    grey->object().set_active(false);
}

void PromptCloser::Open() { platform::links::open_url(rating::store_link()); }

}  // namespace app
