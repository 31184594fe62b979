#include "app/rating/CloseRatImage.h"

#include "app/rating/Prompt.h"

namespace app {

void CloseRatImage::CloseRate() { rating::close_prompt(rat, grey); }

void CloseRatImage::Open() { rating::open_store_page(); }

static const platform::Registration<CloseRatImage> registration("CloseRatImage", [](auto& c) {
    c.field("rat", &CloseRatImage::rat);
    c.field("grey", &CloseRatImage::grey);
    c.op("CloseRate", &CloseRatImage::CloseRate);
    c.op("Open", &CloseRatImage::Open);
});

}  // namespace app
