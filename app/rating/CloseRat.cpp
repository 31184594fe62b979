#include "app/rating/CloseRat.h"

#include "app/rating/Prompt.h"

namespace app {

void CloseRat::CloseRate() { rating::close_prompt(rat, grey); }

void CloseRat::Open() { rating::open_store_page(); }

static const platform::Registration<CloseRat> registration("CloseRat", [](auto& c) {
    c.field("rat", &CloseRat::rat);
    c.field("grey", &CloseRat::grey);
    c.op("CloseRate", &CloseRat::CloseRate);
    c.op("Open", &CloseRat::Open);
});

}  // namespace app
