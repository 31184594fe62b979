// The main controller's install and skin rewards: a finished rewarded video either grants the
// armed install (progress bar on s9, skin 1 saved) or saves the skin of the lowest set save
// flag and shows its page; both end with a toast that says how the save went ("Saved to Gallery",
// or that it could not be saved).

#include <string>

#include "app/catalog/AppLanguage.h"
#include "app/catalog/FailureNotice.h"
#include "app/main/AdsDemo.h"
#include "app/skins/SaveSkin.h"
#include "platform/Engine.h"

namespace app {

namespace {

// The lowest skin number whose save flag is set, or 0.
int lowest_marked_skin() {
    for (int skin = 1; skin <= 6; ++skin)
        if (SaveSkin::skin_flag(skin)) return skin;
    return 0;
}

}  // namespace

void AdsDemo::create_skin_saver() { saveskin = std::make_unique<SaveSkin>(); }

void AdsDemo::LoadingFile() {
    if (LoadA) {
        isDown = true;
        NotAd(s18);
    } else {
        NotAd(s10);
        LoadA = true;
    }
}

void AdsDemo::loadFile() {
    platform::start_routine(*object(), load());
    isDown = false;
}

platform::Routine AdsDemo::load() {
    // 32-bit on purpose: 0.01 plus 99 additions of 0.01 stays below 1, so a run has 100 steps.
    float value = 0.01f;
    btnInstall->object().set_active(false);
    for (;;) {
        co_await platform::wait_seconds{0.05};
        loadingImage->set_fill_amount(value);
        value += 0.01f;
        if (!(value < 1.0f)) break;
        btnInstall->object().set_active(false);
    }
    btnInstall->object().set_active(true);
    LoadA = false;
}

void AdsDemo::grant_reward() {
    auto outcome = std::make_shared<SaveOutcome>();
    if (isDown) {
        platform::start_routine(*object(), load());
        platform::start_routine(*object(), saveskin->save_routine(1, outcome));
        platform::start_routine(*object(), e(outcome));
        isDown = false;
        NotAd(s9);
        return;
    }
    const int skin = lowest_marked_skin();
    if (skin == 0) return;
    platform::start_routine(*object(), saveskin->save_routine(skin, outcome));
    // The saved skin's page takes the place of the panel in view: BackSkin switches among the
    // skin pages only, and a navigation that waited may have shown another panel meanwhile.
    hide_all_slots();
    BackSkin();
    platform::start_routine(*object(), e(outcome));
}

void AdsDemo::BackSkin() {
    platform::debug::log(std::string("isSkin1 2") + (SaveSkin::isSkin1 ? "True" : "False"));
    const int skin = lowest_marked_skin();
    if (skin == 0) return;
    for (int n = 11; n <= 17; ++n) slot(n)->set_active(n == 10 + skin);
    SaveSkin::skin_flag(skin) = false;
}

void AdsDemo::isSkinFalse() {
    SaveSkin::isSkin1 = false;
    SaveSkin::isSkin2 = false;
    SaveSkin::isSkin3 = false;
    SaveSkin::isSkin4 = false;
}

void AdsDemo::Toast() { platform::start_routine(*object(), e()); }

platform::Routine AdsDemo::e() { return e(nullptr); }

// After a reward the toast tells how the save went, once it has: it never claims a save that
// failed, or one still under way.
platform::Routine AdsDemo::e(std::shared_ptr<SaveOutcome> outcome) {
    co_await platform::wait_seconds{1};
    // The routine's own copy of `outcome` keeps it alive while it waits.
    if (const SaveOutcome* o = outcome.get(); o && !o->done) co_await platform::wait_until{[o] { return o->done; }};
    const bool saved = !outcome || outcome->saved;
    toast->set_text(std::string(
        pick_text(saved ? SaveSkin::saved_to_gallery : FailureNotice::text(FailureNotice::What::GallerySave))));
    toast->object().set_active(true);
    co_await platform::wait_seconds{2};
    toast->object().set_active(false);
}

}  // namespace app
