#include "app/install/LoadFileMC_3.h"

#include "app/install/InstallProgress.h"
#include "app/platform/Engine.h"

void LoadFileMC_3::LoadingFile() {
    if (A) {
        platform::scene_manager::load_scene(21);
        return;
    }
    platform::start_routine(*object(), load());
}

platform::Routine LoadFileMC_3::load() {
    return install::progress_run(loadingImage, loadingText, [this] {
        btnText->set_text(install::install_label());
        A = true;
    });
}

void LoadFileMC_3::describe(platform::ScriptClass<LoadFileMC_3>& c) {
    c.field("loadingImage", &LoadFileMC_3::loadingImage);
    c.field("loadingText", &LoadFileMC_3::loadingText);
    c.field("btnText", &LoadFileMC_3::btnText);
    c.field("btnInstall", &LoadFileMC_3::btnInstall);
    c.field("Rat", &LoadFileMC_3::Rat).optional();  // never read: a screen may go without a prompt
    c.field("grey", &LoadFileMC_3::grey).optional();
    c.static_field("A", &LoadFileMC_3::A);
    c.op("LoadingFile", &LoadFileMC_3::LoadingFile);
}

static const platform::Registration<LoadFileMC_3> registration("LoadFileMC_3",
                                                               [](auto& c) { LoadFileMC_3::describe(c); });
