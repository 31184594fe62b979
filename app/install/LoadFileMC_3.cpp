#include "app/install/LoadFileMC_3.h"

namespace app {

static const platform::Registration<LoadFileMC_3> registration("LoadFileMC_3",
                                                               [](auto& c) { LoadFileMC_3::describe(c); });

}  // namespace app
