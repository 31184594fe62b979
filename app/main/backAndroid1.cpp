/*
 * Polls for the back key and, on a press, swaps the panel in view: update passes NumberScene to
 * NotAd, which clears the slots bound to this script and then shows the target. The slots and the
 * target are filled in by the scene through the registration, which also offers NotAd as an
 * operation of its own.
 */
#include "app/main/backAndroid1.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace app {

static const platform::Registration<backAndroid1> registration("backAndroid1", [](auto& c) {
    c.field("NumberScene", &backAndroid1::NumberScene);
    c.field("s1", &backAndroid1::s1);
    c.field("s2", &backAndroid1::s2);
    c.field("s3", &backAndroid1::s3);
    c.field("s4", &backAndroid1::s4);
    c.field("s5", &backAndroid1::s5);
    c.field("s6", &backAndroid1::s6);
    c.field("s7", &backAndroid1::s7);
    c.field("s8", &backAndroid1::s8);
    c.field("s9", &backAndroid1::s9);
    c.field("s10", &backAndroid1::s10);
    c.field("s11", &backAndroid1::s11);
    c.field("s12", &backAndroid1::s12);
    c.field("s13", &backAndroid1::s13);
    c.field("s14", &backAndroid1::s14);
    c.field("s15", &backAndroid1::s15);
    c.field("s16", &backAndroid1::s16);
    c.field("s17", &backAndroid1::s17);
    c.field("s18", &backAndroid1::s18);
    c.op("NotAd", &backAndroid1::NotAd);
});

void backAndroid1::update() {
    const auto platform = platform::application::platform();
    if (platform != platform::RuntimePlatform::Android && platform != platform::RuntimePlatform::WindowsEditor) return;
    // The engine reports Android's back key as Escape.
    if (!platform::input::get_key_down(platform::KeyCode::Escape)) return;
    NotAd(NumberScene);
}

void backAndroid1::NotAd(platform::Object* scene) {
    platform::Object* const slots[] = {s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15, s16, s17, s18};
    for (platform::Object* panel : slots)
        if (panel) panel->set_active(false);
    // Comes after the hiding loop because the target may itself be one of the slots, and the other
    // order would switch it off again. A null target leaves every bound slot hidden.
    if (scene) scene->set_active(true);
}

}  // namespace app
