#pragma once

// The install screen of the third install road: the first press plays a progress run that ends
// with the localized install label; once a run has completed (in this process), every
// press loads scene 16.

#include "app/install/LabelledInstallScreen.h"

namespace app {

class LoadFileMC_2 : public install::LabelledInstallScreen<LoadFileMC_2, 16, false> {};

}  // namespace app
