#include "app/install/LoadFileMC_1.h"

#include "app/install/InstallProgress.h"
#include "app/main/AdsDemo.h"
#include "platform/Engine.h"

namespace app {

void LoadFileMC_1::LoadingFile() {
    bool ads = AdsDemo::ads;
    if (A)
        platform::scene_manager::load_scene(6);
    else
        platform::start_routine(*object(), load());
    // Flips the value read at the start of the press: from false to true, the next `LoadScene` or
    // `Back` takes the interstitial branch.
    AdsDemo::ads = !ads;
}

platform::Routine LoadFileMC_1::load() {
    return install::progress_run(loadingImage, nullptr, [this] {
        btnText->set_text("INSTALL");
        A = true;
    });
}

void LoadFileMC_1::describe(platform::ScriptClass<LoadFileMC_1>& c) {
    c.field("loadingImage", &LoadFileMC_1::loadingImage);
    c.field("btnText", &LoadFileMC_1::btnText);
    c.field("btnInstall", &LoadFileMC_1::btnInstall);
    c.static_field("A", &LoadFileMC_1::A);
    c.op("LoadingFile", &LoadFileMC_1::LoadingFile);
    // Must name the same scene that `LoadingFile` loads.
    c.loads_scene(6);
}

static const platform::Registration<LoadFileMC_1> registration("LoadFileMC_1",
                                                               [](auto& c) { LoadFileMC_1::describe(c); });

}  // namespace app
