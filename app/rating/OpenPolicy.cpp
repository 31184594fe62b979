/*
 * Hands the catalogue's policy link to the engine's link opener; Click is registered as an
 * operation so that a scene's button can reach it.
 */
#include "app/rating/OpenPolicy.h"

#include <string>

#include "app/catalog/nouinkscnkarign.h"
#include "platform/Engine.h"

namespace app {

void OpenPolicy::Click() { platform::links::open_url(std::string(nouinkscnkarign::privacyPolicyURL)); }

static const platform::Registration<OpenPolicy> registration("OpenPolicy",
                                                             [](auto& c) { c.op("Click", &OpenPolicy::Click); });

}  // namespace app
