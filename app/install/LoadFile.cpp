#include "app/install/LoadFile.h"

#include "app/install/InstallProgress.h"
#include "app/platform/Engine.h"

void LoadFile::LoadingFile() {
    if (A) {
        platform::scene_manager::load_scene(11);
        return;
    }
    platform::start_routine(*object(), load());
}

platform::Routine LoadFile::load() {
    return install::progress_run(loadingImage, loadingText, [this] {
        Rat->object().set_active(true);
        grey->object().set_active(true);
        btnText->set_text(install::install_label());
        A = true;
    });
}

void LoadFile::describe(platform::ScriptClass<LoadFile>& c) {
    c.field("loadingImage", &LoadFile::loadingImage);
    c.field("loadingText", &LoadFile::loadingText);
    c.field("btnText", &LoadFile::btnText);
    c.field("btnInstall", &LoadFile::btnInstall);
    c.field("Rat", &LoadFile::Rat);
    c.field("grey", &LoadFile::grey);
    c.static_field("A", &LoadFile::A);
    c.op("LoadingFile", &LoadFile::LoadingFile);
}

static const platform::Registration<LoadFile> registration("LoadFile", [](auto& c) { LoadFile::describe(c); });
