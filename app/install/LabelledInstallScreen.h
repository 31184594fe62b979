#pragma once

// The install screens that end their progress run with the localized install label
// (`LoadFile`, `LoadFileMC_2`, `LoadFileMC_3`). Each class gets its own completion flag `A`
// through the class parameter; once a run of that class has completed in this process, every
// press loads `next_scene` instead. `shows_rating`: the end of a run also shows the rating
// prompt `Rat` and its backdrop `grey`; screens without it never read those two fields.

#include "app/install/InstallProgress.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/Script.h"

namespace app {

namespace install {

template <class Self, int next_scene, bool shows_rating>
class LabelledInstallScreen : public platform::Script {
public:
    platform::Image* loadingImage = nullptr;
    platform::Label* loadingText = nullptr;
    platform::Label* btnText = nullptr;
    platform::Button* btnInstall = nullptr;
    platform::Image* Rat = nullptr;
    platform::Image* grey = nullptr;

    void LoadingFile() {
        if (A) {
            platform::scene_manager::load_scene(next_scene);
            return;
        }
        platform::start_routine(*object(), load());
    }

    static void describe(platform::ScriptClass<Self>& c) {
        c.field("loadingImage", &Self::loadingImage);
        c.field("loadingText", &Self::loadingText);
        c.field("btnText", &Self::btnText);
        c.field("btnInstall", &Self::btnInstall);
        c.field("Rat", &Self::Rat);
        if (!shows_rating) c.optional();
        c.field("grey", &Self::grey);
        if (!shows_rating) c.optional();
        c.static_field("A", &A);
        c.op("LoadingFile", &Self::LoadingFile);
        c.loads_scene(next_scene);
    }

private:
    inline static bool A = false;  // a run of this class has completed in this process

    platform::Routine load() {
        return progress_run(loadingImage, loadingText, [this] {
            if constexpr (shows_rating) {
                Rat->object().set_active(true);
                grey->object().set_active(true);
            }
            btnText->set_text(install_label());
            A = true;
        });
    }
};

}  // namespace install

}  // namespace app
