/*
 * Runs two copy jobs from the app's streaming assets: a numbered skin into the gallery, and the
 * bonus pack into persistent storage. The skin job comes in two halves. A save button only raises
 * that skin's flag, asks for a video and starts the toast; the copying sits in routines that a
 * caller must start, and these all end up in one shared coroutine. That coroutine reports through
 * the log and an optional shared outcome, whereas the pack job starts at once and tells the player
 * how it went.
 */
#include "app/skins/SaveSkin.h"

#include <stdexcept>
#include <string_view>

#include "app/catalog/FailureNotice.h"
#include "app/catalog/nouinkscnkarign.h"
#include "app/main/AdsDemo.h"
#include "platform/Engine.h"
#include "platform/FileRequest.h"
#include "platform/FileSystem.h"
#include "platform/Gallery.h"

namespace app {

SaveSkin::SaveSkin() : ad(std::make_unique<AdsDemo>()) {}

// Defaulted here and not in the header because AdsDemo is only declared there, and unique_ptr
// needs the complete type to delete it.
SaveSkin::~SaveSkin() = default;

// Returns a reference, so a caller can raise or clear the flag in place. The flags are shared by
// all savers, and a number outside 1 to 6 throws before one is touched.
bool& SaveSkin::skin_flag(int skin) {
    switch (skin) {
        case 1:
            return isSkin1;
        case 2:
            return isSkin2;
        case 3:
            return isSkin3;
        case 4:
            return isSkin4;
        case 5:
            return isSkin5;
        case 6:
            return isSkin6;
    }
    throw std::out_of_range("there are six skins, numbered 1 to 6");
}

void SaveSkin::save_to_gallery(int skin) {
    // Comes first: a bad number throws here, before a video is asked for, and the mark is already
    // up when the video ends.
    skin_flag(skin) = true;
    ad->showRewardedVideo();
    Toast();
}

void SaveSkin::SaveSkinToGallery1() { save_to_gallery(1); }
void SaveSkin::SaveSkinToGallery2() { save_to_gallery(2); }
void SaveSkin::SaveSkinToGallery3() { save_to_gallery(3); }
void SaveSkin::SaveSkinToGallery4() { save_to_gallery(4); }
void SaveSkin::SaveSkinToGallery5() { save_to_gallery(5); }
void SaveSkin::SaveSkinToGallery6() { save_to_gallery(6); }

// `file_name` and `outcome` are taken by value because a coroutine keeps such parameters in its
// frame; a reference to a caller's temporary string would dangle after the first wait.
platform::Routine SaveSkin::gallery_save(std::string file_name, bool log_outcome,
                                         std::shared_ptr<SaveOutcome> outcome) {
    // Holds its own share of the outcome, so the gallery callback can still fill it in after this
    // coroutine has ended.
    auto end = [outcome](bool saved) {
        if (!outcome) return;
        outcome->done = true;
        outcome->saved = saved;
    };
    auto request = platform::FileRequest::get(
        platform::file_system().join(platform::application::streaming_assets_path(), file_name));
    co_await request->send();
    if (request->is_network_error() || request->is_http_error()) {
        platform::debug::log(request->error());
        if (log_outcome) platform::debug::log("SKIN NOT DOWNLOAD");
        platform::debug::log_error(std::string("Cannot save to the gallery ") + album + "/" + file_name +
                                   ": the skin cannot be read");
        // Needed on this path too: the gallery callback, which otherwise sets `done`, is not
        // created when the read fails.
        end(false);
        co_return;
    }
    // The gallery says how the save went: a refusal (a folder that cannot be written, no
    // permission) is a failure, not a success.
    platform::gallery().save_image(request->bytes(), album, file_name,
                                   [end, file_name, log_outcome](const std::string& error) {
                                       // An empty error text means success, and ends with `saved`
                                       // true. Any other text is logged as an error whatever
                                       // `log_outcome` says, and ends with `saved` false.
                                       if (log_outcome)
                                           platform::debug::log(error.empty() ? "SKIN DOWNLOAD" : "SKIN NOT DOWNLOAD");
                                       if (!error.empty())
                                           platform::debug::log_error(std::string("Cannot save to the gallery ") +
                                                                      album + "/" + file_name + ": " + error);
                                       end(error.empty());
                                   });
}

platform::Routine SaveSkin::save1() { return gallery_save(std::string(nouinkscnkarign::Skin1), false, nullptr); }
platform::Routine SaveSkin::save2() { return gallery_save(std::string(nouinkscnkarign::Skin2), true, nullptr); }
platform::Routine SaveSkin::save3() { return gallery_save(std::string(nouinkscnkarign::Skin3), false, nullptr); }
platform::Routine SaveSkin::save4() { return gallery_save(std::string(nouinkscnkarign::Skin4), false, nullptr); }
platform::Routine SaveSkin::save5() { return gallery_save(std::string(nouinkscnkarign::Skin5), false, nullptr); }
platform::Routine SaveSkin::save6() { return gallery_save(std::string(nouinkscnkarign::Skin6), false, nullptr); }

// Not a coroutine itself, so a bad number throws at the call and not when the routine is started.
// Skin 2 takes `files[1]` and turns outcome logging on, as save2 does; the other five leave it
// off.
platform::Routine SaveSkin::save_routine(int skin, std::shared_ptr<SaveOutcome> outcome) {
    const std::string_view files[] = {nouinkscnkarign::Skin1, nouinkscnkarign::Skin2, nouinkscnkarign::Skin3,
                                      nouinkscnkarign::Skin4, nouinkscnkarign::Skin5, nouinkscnkarign::Skin6};
    if (skin < 1 || skin > 6) throw std::out_of_range("there are six skins, numbered 1 to 6");
    return gallery_save(std::string(files[skin - 1]), skin == 2, std::move(outcome));
}

void SaveSkin::Toast() { platform::start_routine(*object(), e()); }

platform::Routine SaveSkin::e() {
    toast->set_text(std::string(pick_text(saved_to_gallery)));
    toast->object().set_active(true);
    co_await platform::wait_seconds{2};
    toast->object().set_active(false);
}

void SaveSkin::Save() { platform::start_routine(*object(), BeginDownloadingContent()); }

platform::Routine SaveSkin::BeginDownloadingContent() {
    static constexpr const char* pack = "furn.mcpack";
    auto request =
        platform::FileRequest::get(platform::file_system().join(platform::application::streaming_assets_path(), pack));
    co_await request->send();
    if (request->is_network_error() || request->is_http_error()) {
        platform::debug::log(request->error());
        FailureNotice::tell(FailureNotice::What::BonusPack, pack, "it cannot be read");
        co_return;
    }
    // A standard exception from the path, the bytes or the write becomes a failure notice, and the
    // `co_return` after it keeps the success toast from showing.
    try {
        platform::file_system().write_all_bytes(
            platform::file_system().join(platform::application::persistent_data_path(), pack), request->bytes());
    } catch (const std::exception& e) {
        FailureNotice::tell(FailureNotice::What::BonusPack, pack, e.what());
        co_return;
    }
    platform::toast::show(std::string(pick_text(pack_saved)));
}

// The operations are the plain void methods; those returning a routine, which need a caller to
// start them, are not among them.
void SaveSkin::describe(platform::ScriptClass<SaveSkin>& c) {
    c.field("toast", &SaveSkin::toast);
    c.field("ad", &SaveSkin::ad);
    c.static_field("isSkin1", &SaveSkin::isSkin1);
    c.static_field("isSkin2", &SaveSkin::isSkin2);
    c.static_field("isSkin3", &SaveSkin::isSkin3);
    c.static_field("isSkin4", &SaveSkin::isSkin4);
    c.static_field("isSkin5", &SaveSkin::isSkin5);
    c.static_field("isSkin6", &SaveSkin::isSkin6);
    c.op("SaveSkinToGallery1", &SaveSkin::SaveSkinToGallery1);
    c.op("SaveSkinToGallery2", &SaveSkin::SaveSkinToGallery2);
    c.op("SaveSkinToGallery3", &SaveSkin::SaveSkinToGallery3);
    c.op("SaveSkinToGallery4", &SaveSkin::SaveSkinToGallery4);
    c.op("SaveSkinToGallery5", &SaveSkin::SaveSkinToGallery5);
    c.op("SaveSkinToGallery6", &SaveSkin::SaveSkinToGallery6);
    c.op("Toast", &SaveSkin::Toast);
    c.op("Save", &SaveSkin::Save);
}

static const platform::Registration<SaveSkin> registration("SaveSkin", [](auto& c) { SaveSkin::describe(c); });

}  // namespace app
