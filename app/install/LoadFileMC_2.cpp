#include "app/install/LoadFileMC_2.h"

namespace app {

static const platform::Registration<LoadFileMC_2> registration("LoadFileMC_2",
                                                               [](auto& c) { LoadFileMC_2::describe(c); });

}  // namespace app
