#include "app/install/LoadFileMC_2.h"

#include "app/install/InstallProgress.h"
#include "app/platform/Engine.h"

void LoadFileMC_2::LoadingFile() {
    if (A) {
        platform::scene_manager::load_scene(16);
        return;
    }
    platform::start_routine(*object(), load());
}

platform::Routine LoadFileMC_2::load() {
    return install::progress_run(loadingImage, loadingText, [this] {
        btnText->set_text(install::install_label());
        A = true;
    });
}

void LoadFileMC_2::describe(platform::ScriptClass<LoadFileMC_2>& c) {
    c.field("loadingImage", &LoadFileMC_2::loadingImage);
    c.field("loadingText", &LoadFileMC_2::loadingText);
    c.field("btnText", &LoadFileMC_2::btnText);
    c.field("btnInstall", &LoadFileMC_2::btnInstall);
    c.field("Rat", &LoadFileMC_2::Rat).optional();  // never read: a screen may go without a prompt
    c.field("grey", &LoadFileMC_2::grey).optional();
    c.static_field("A", &LoadFileMC_2::A);
    c.op("LoadingFile", &LoadFileMC_2::LoadingFile);
}

static const platform::Registration<LoadFileMC_2> registration("LoadFileMC_2",
                                                               [](auto& c) { LoadFileMC_2::describe(c); });
