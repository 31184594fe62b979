#pragma once

// Saves the six skins into the gallery album "Skins Minecraft" after a rewarded video: the save
// buttons mark a skin, ask for a video and show the toast; the main controller runs the save
// routine of the marked skin once a video has finished. Also copies the bonus pack.

#include <memory>
#include <string>

#include "app/catalog/AppLanguage.h"
#include "app/catalog/SaveSkinFlags.h"
#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/Script.h"

namespace app {

class AdsDemo;

// How a save into the gallery ended, for whatever tells the player afterwards.
struct SaveOutcome {
    bool done = false;
    bool saved = false;
};

class SaveSkin : public platform::Script, public SaveSkinFlags {
public:
    // Makes the controller object `ad` this saver uses to ask for rewarded videos.
    SaveSkin();
    ~SaveSkin() override;

    platform::Label* toast = nullptr;
    // Only ever asked to show a rewarded video: never started, shows no panel, and creates no
    // saver of its own.
    std::unique_ptr<AdsDemo> ad;

    // Mark skin N, ask for a rewarded video, show the toast.
    void SaveSkinToGallery1();
    void SaveSkinToGallery2();
    void SaveSkinToGallery3();
    void SaveSkinToGallery4();
    void SaveSkinToGallery5();
    void SaveSkinToGallery6();

    // Routines, not started, that read skin N from the streaming assets and save it into the album.
    platform::Routine save1();
    platform::Routine save2();
    platform::Routine save3();
    platform::Routine save4();
    platform::Routine save5();
    platform::Routine save6();

    void Toast();
    // Copies "furn.mcpack" from the streaming assets into the persistent data folder.
    void Save();

    // The save flag of skin 1..6.
    static bool& skin_flag(int skin);
    // The save routine of skin 1..6; `outcome`, when given, learns how the save ended.
    platform::Routine save_routine(int skin, std::shared_ptr<SaveOutcome> outcome = nullptr);

    static constexpr const char* album = "Skins Minecraft";
    static constexpr LocalizedText saved_to_gallery{"Saved to Gallery", "Загружено в галерею", "Guardado en la galería",
                                                    "Salvo na Galeria", "تم الحفظ في المعرض"};
    static constexpr LocalizedText pack_saved{"Furniture pack saved", "Набор мебели сохранён",
                                              "Pack de muebles guardado", "Pacote de móveis salvo",
                                              "تم حفظ حزمة الأثاث"};

    static void describe(platform::ScriptClass<SaveSkin>& c);

private:
    platform::Routine e();
    platform::Routine BeginDownloadingContent();

    void save_to_gallery(int skin);
    // Reads `file_name` from the streaming assets and hands it to the gallery. With
    // `log_outcome` the outcome is logged too ("SKIN DOWNLOAD" / "SKIN NOT DOWNLOAD"); a failure
    // is logged as an error, and `outcome` (may be null) learns how it ended.
    static platform::Routine gallery_save(std::string file_name, bool log_outcome,
                                          std::shared_ptr<SaveOutcome> outcome);
};

}  // namespace app
