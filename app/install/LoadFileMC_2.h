#pragma once

// The install screen of the third install road: the first press plays a progress run that
// ends with the localized install label; once a run has completed (in this process), every
// press loads scene 16. It has the rating prompt's fields but never reads them.

#include "app/platform/Object.h"
#include "app/platform/Registry.h"
#include "app/platform/Routine.h"
#include "app/platform/Script.h"

class LoadFileMC_2 : public platform::Script {
public:
    platform::Image* loadingImage = nullptr;
    platform::Label* loadingText = nullptr;
    platform::Label* btnText = nullptr;
    platform::Button* btnInstall = nullptr;
    platform::Image* Rat = nullptr;
    platform::Image* grey = nullptr;

    void LoadingFile();

    static void describe(platform::ScriptClass<LoadFileMC_2>& c);

private:
    inline static bool A = false;  // a run has completed in this process

    platform::Routine load();
};
