/*
 * Registers the `LoadFile` screen; its behaviour comes from the shared template.
 */
#include "app/install/LoadFile.h"

static const platform::Registration<LoadFile> registration("LoadFile", [](auto& c) { LoadFile::describe(c); });
