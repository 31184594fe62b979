#pragma once

// Pack delivery: copies one of the three packs from the streaming assets into the persistent
// data folder under the same name and hands the copy to the content opener. Each press starts
// one delivery on this script's object; leaving the scene first cancels it.

#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/Script.h"

namespace app {

class down : public platform::Script {
public:
    // Delivers the pack of the selected mod (MOD 1, 2 or 3); any other selection does nothing.
    void OpenFile1();
    void OpenFile2();
    void OpenFile3();

    static void describe(platform::ScriptClass<down>& c);

private:
    platform::Routine BeginDownloadingContent1();
    platform::Routine BeginDownloadingContent2();
    platform::Routine BeginDownloadingContent3();
    // The delivery routine of the pack the catalogue field names; the field is read once for
    // the source and again for the destination.
    platform::Routine deliver(const std::string_view& file_name);
    void LoadContent(std::string path);
};

}  // namespace app
