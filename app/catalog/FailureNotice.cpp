/*
 * Turns a failed hand-off into two messages: an English log line with the target and the error,
 * and a toast in the player's language. tell() produces both, taking the log wording from
 * what_failed and the toast from text(). The callback registered during static initialisation
 * feeds it the failures that the platform reports later. Both lookups switch over What, so a new
 * kind needs a case in each.
 */
#include "app/catalog/FailureNotice.h"

#include "platform/Engine.h"
#include "platform/HandOff.h"

namespace app {

namespace {

// The variants are matched by position to LocalizedText: English, Russian, Spanish, Portuguese,
// Arabic. These tables last for the whole run, which lets text() return references to them.
constexpr LocalizedText gallery_save{"Couldn't save to Gallery", "Не удалось сохранить в галерею",
                                     "No se pudo guardar en la galería", "Não foi possível salvar na galeria",
                                     "تعذّر الحفظ في المعرض"};
constexpr LocalizedText bonus_pack{"Couldn't save the furniture pack", "Не удалось сохранить набор мебели",
                                   "No se pudo guardar el pack de muebles",
                                   "Não foi possível salvar o pacote de móveis", "تعذّر حفظ حزمة الأثاث"};
constexpr LocalizedText link{"Couldn't open the link", "Не удалось открыть ссылку", "No se pudo abrir el enlace",
                             "Não foi possível abrir o link", "تعذّر فتح الرابط"};
constexpr LocalizedText store_link{"Couldn't open the store", "Не удалось открыть магазин",
                                   "No se pudo abrir la tienda", "Não foi possível abrir a loja", "تعذّر فتح المتجر"};
constexpr LocalizedText pack{"Couldn't open the pack in Minecraft", "Не удалось открыть набор в Minecraft",
                             "No se pudo abrir el paquete en Minecraft", "Não foi possível abrir o pacote no Minecraft",
                             "تعذّر فتح الحزمة في Minecraft"};
constexpr LocalizedText share{"Couldn't share", "Не удалось поделиться", "No se pudo compartir",
                              "Não foi possível compartilhar", "تعذّرت المشاركة"};

const char* what_failed(FailureNotice::What what) {
    switch (what) {
        case FailureNotice::What::GallerySave:
            return "Cannot save to the gallery";
        case FailureNotice::What::BonusPack:
            return "Cannot save the bonus pack";
        // Both kinds share one log wording, as the logged target tells them apart; the player's
        // texts differ.
        case FailureNotice::What::Link:
        case FailureNotice::What::StoreLink:
            return "Cannot open the link";
        case FailureNotice::What::Pack:
            return "Cannot open the pack";
        case FailureNotice::What::Share:
            return "Cannot share";
    }
    // Only a value outside the enum gets here.
    return "Cannot hand over";
}

// Failures the platform finds once a hand-off has left the app: the opener ended in failure.
[[maybe_unused]] const bool listening = [] {
    platform::handoffs::on_failure([](const platform::HandOffFailure& f) {
        using K = platform::HandOffFailure::Kind;
        const bool store = f.target.rfind("market://", 0) == 0;
        // The kind is tested before the prefix, so a Content failure is reported as a pack
        // whatever its target looks like.
        FailureNotice::tell(f.kind == K::Content ? FailureNotice::What::Pack
                            : store              ? FailureNotice::What::StoreLink
                                                 : FailureNotice::What::Link,
                            f.target, f.error);
    });
    return true;
}();

}  // namespace

const LocalizedText& FailureNotice::text(What what) {
    switch (what) {
        case What::GallerySave:
            return gallery_save;
        case What::BonusPack:
            return bonus_pack;
        case What::Link:
            return link;
        case What::StoreLink:
            return store_link;
        case What::Pack:
            return pack;
        case What::Share:
            return share;
    }
    return link;
}

void FailureNotice::tell(What what, const std::string& target, const std::string& error) {
    platform::debug::log_error(std::string(what_failed(what)) + " " + target + ": " + error);
    // The language is picked at this moment, so the toast follows the current system setting.
    platform::toast::show(std::string(pick_text(text(what))));
}

}  // namespace app
