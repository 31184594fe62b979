#include "app/install/LoadFile.h"

namespace app {

static const platform::Registration<LoadFile> registration("LoadFile", [](auto& c) { LoadFile::describe(c); });

}  // namespace app
