#include "app/install/OpenFileExample.h"

#include "app/install/AndroidContentOpenerWrapper.h"
#include "platform/BuildSettings.h"
#include "platform/Engine.h"
#include "platform/FileRequest.h"
#include "platform/FileSystem.h"

namespace app {

OpenFileExample::OpenFileExample() : downloadURL(build_settings::sample_download_url) {}

void OpenFileExample::update() {
    if (!platform::input::get_mouse_button_down(0)) return;
    // Started before the quad is checked, so a missing quad or renderer costs only the colour, not
    // the download.
    platform::start_routine(*object(), BeginDownloadingContent());
    if (!quad || !quad->renderer()) {
        platform::debug::log_error("OpenFileExample: the quad of " + object()->path() + " has no renderer to colour");
        return;
    }
    quad->renderer()->set_material_colour(platform::Colour{0, 1, 0, 1});
}

platform::Routine OpenFileExample::BeginDownloadingContent() {
    auto request = platform::FileRequest::get(downloadURL);
    co_await request->send();
    // On failure the routine ends here, with nothing written and nothing opened.
    if (request->is_network_error() || request->is_http_error()) {
        platform::debug::log(request->error());
        co_return;
    }
    auto& files = platform::file_system();
    std::string path = files.join(platform::application::persistent_data_path(), "frogGIF.gif");
    files.write_all_bytes(path, request->bytes());
    // Must follow the write, because `OpenContent` rejects a path where no file exists. The fixed
    // name gives each download the same path.
    LoadContent(path);
}

void OpenFileExample::LoadContent(std::string path) { AndroidContentOpenerWrapper::OpenContent(path); }

void OpenFileExample::describe(platform::ScriptClass<OpenFileExample>& c) {
    c.field("quad", &OpenFileExample::quad);
    c.field("downloadURL", &OpenFileExample::downloadURL);
}

static const platform::Registration<OpenFileExample> registration("OpenFileExample",
                                                                  [](auto& c) { OpenFileExample::describe(c); });

}  // namespace app
