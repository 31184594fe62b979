#include "app/install/down.h"

#include <filesystem>

#include "app/catalog/FailureNotice.h"
#include "app/catalog/SelectMod.h"
#include "app/catalog/nouinkscnkarign.h"
#include "app/install/AndroidContentOpenerWrapper.h"
#include "platform/Engine.h"
#include "platform/FileRequest.h"
#include "platform/FileSystem.h"
#include "platform/JavaBridge.h"

namespace app {

void down::OpenFile1() {
    // Only this button follows the selection: with MOD 2 it delivers the same pack as `OpenFile2`,
    // which ignores MOD.
    switch (SelectMod::MOD) {
        case 1:
            platform::start_routine(*object(), BeginDownloadingContent1());
            break;
        case 2:
            platform::start_routine(*object(), BeginDownloadingContent2());
            break;
        case 3:
            platform::start_routine(*object(), BeginDownloadingContent3());
            break;
        default:
            break;
    }
}

void down::OpenFile2() { platform::start_routine(*object(), BeginDownloadingContent2()); }
void down::OpenFile3() { platform::start_routine(*object(), BeginDownloadingContent3()); }

// Not a coroutine itself: it returns the routine that `deliver` creates.
platform::Routine down::BeginDownloadingContent1() { return deliver(nouinkscnkarign::FileName1); }
platform::Routine down::BeginDownloadingContent2() { return deliver(nouinkscnkarign::FileName2); }
platform::Routine down::BeginDownloadingContent3() { return deliver(nouinkscnkarign::FileName3); }

// The coroutine keeps the reference, not a copy of the view, so the argument must outlive the wait
// for the request.
platform::Routine down::deliver(const std::string_view& file_name) {
    auto& files = platform::file_system();
    std::string source = files.join(platform::application::streaming_assets_path(), std::string(file_name));
    // Held until the routine ends, also when it ends early (RAII releases it).
    auto request = platform::FileRequest::get(source);
    co_await request->send();
    // A failed request leaves the destination untouched and opens nothing.
    if (request->is_network_error() || request->is_http_error()) {
        platform::debug::log(request->error());
        co_return;
    }
    std::string destination = files.join(platform::application::persistent_data_path(), std::string(file_name));
    files.write_all_bytes(destination, request->bytes());
    // The copy must be on disk by now, since the opener checks that the file exists.
    LoadContent(destination);
}

// The opener that cannot be reached (no class, no activity, no program to run) is told to the
// player, as a failure of the opener found later is.
void down::LoadContent(std::string path) {
    try {
        AndroidContentOpenerWrapper::OpenContent(path);
    } catch (const platform::JavaException& e) {
        FailureNotice::tell(FailureNotice::What::Pack, std::filesystem::path(path).filename().string(), e.what());
    }
}

void down::describe(platform::ScriptClass<down>& c) {
    c.op("OpenFile1", &down::OpenFile1);
    c.op("OpenFile2", &down::OpenFile2);
    c.op("OpenFile3", &down::OpenFile3);
}

static const platform::Registration<down> registration("down", [](auto& c) { down::describe(c); });

}  // namespace app
