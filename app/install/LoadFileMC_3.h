#pragma once

// The install screen of the fourth install road: the first press plays a progress run that ends
// with the localized install label; once a run has completed (in this process), every
// press loads scene 21.

#include "app/install/LabelledInstallScreen.h"

namespace app {

class LoadFileMC_3 : public install::LabelledInstallScreen<LoadFileMC_3, 21, false> {};

}  // namespace app
