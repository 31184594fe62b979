#pragma once

// A sample of the content opener: each press of the primary pointer downloads a file (a GIF by
// default, the build's sample download setting) into the persistent data folder as
// "frogGIF.gif", opens it, and turns the quad green at once.

#include <string>

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/Script.h"

namespace app {

class OpenFileExample : public platform::Script {
public:
    OpenFileExample();

    platform::Object* quad = nullptr;

    void update() override;

    static void describe(platform::ScriptClass<OpenFileExample>& c);

private:
    std::string downloadURL;

    platform::Routine BeginDownloadingContent();
    void LoadContent(std::string path);
};

}  // namespace app
