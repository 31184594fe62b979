#pragma once

// What the player is told when a hand-off of the app to the world outside it fails: saving a skin
// into the gallery, writing the bonus pack, opening a link or the store's page, opening a
// delivered pack in the game, sharing. A short message in the player's language shows in the
// app's toast, which a screen reader announces, and the error goes to the log with what failed.

#include <string>
#include <string_view>

#include "app/catalog/AppLanguage.h"

namespace app {

class FailureNotice {
public:
    enum class What { GallerySave, BonusPack, Link, StoreLink, Pack, Share };

    static void tell(What what, const std::string& target, const std::string& error);
    static const LocalizedText& text(What what);
};

}  // namespace app
