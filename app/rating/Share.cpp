/*
 * Builds an Android send intent through the Java bridge and starts the system chooser with it.
 * OnShareClicked is the registered operation and wraps share, so a JavaException from any step
 * skips the remaining ones and becomes a failure notice carrying the store link and the
 * exception's text.
 */
#include "app/rating/Share.h"

#include "app/catalog/FailureNotice.h"
#include "app/rating/Prompt.h"
#include "platform/BuildSettings.h"
#include "platform/JavaBridge.h"

namespace app {

// A failure on the Java side ends the share at that step, and the player is told.
void Share::OnShareClicked() {
    try {
        share();
    } catch (const platform::JavaException& e) {
        FailureNotice::tell(FailureNotice::What::Share, rating::store_link(), e.what());
    }
}

void Share::share() {
    const platform::JavaClass intent_class("android.content.Intent");
    const platform::JavaClass player_activity(build_settings::player_activity_class);
    const platform::JavaObject intent = intent_class.new_object();
    intent.call("setAction", {intent_class.get_static_string("ACTION_SEND")});
    const std::string extra_text = intent_class.get_static_string("EXTRA_TEXT");
    intent.call("putExtra", {extra_text, rating::store_link()});
    intent.call("setType", {"text/plain"});
    const platform::JavaObject activity = player_activity.get_static_object("currentActivity");
    // Action, extra and type are set by now, since the chooser works from this intent. Going
    // through a chooser makes Android offer the list of apps even where a default is set.
    const platform::JavaObject chooser = intent_class.call_static_object("createChooser", {intent, "Share"});
    activity.call("startActivity", {chooser});
}

static const platform::Registration<Share> registration("Share", [](auto& c) {
    c.op("OnShareClicked", &Share::OnShareClicked);
});

}  // namespace app
