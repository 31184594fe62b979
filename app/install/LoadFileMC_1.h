#pragma once

// The install screen of the first install road: a bar without a percent label. The first press
// plays a progress run that ends with the caption "INSTALL" (in every language); once a run has
// completed (in this process), every press loads scene 6. Every press also flips the main
// controller's interstitial turn.

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/Script.h"

namespace app {

class LoadFileMC_1 : public platform::Script {
public:
    platform::Image* loadingImage = nullptr;
    platform::Label* btnText = nullptr;
    platform::Button* btnInstall = nullptr;

    void LoadingFile();

    static void describe(platform::ScriptClass<LoadFileMC_1>& c);

private:
    inline static bool A = false;  // a run has completed in this process

    platform::Routine load();
};

}  // namespace app
