#pragma once

// The install screen of the second install road: the first press plays a progress run that ends
// with the rating prompt shown and the localized install label; once a run has completed (in
// this process), every press loads scene 11.

#include "app/install/LabelledInstallScreen.h"

namespace app {

class LoadFile : public install::LabelledInstallScreen<LoadFile, 11, true> {};

}  // namespace app
