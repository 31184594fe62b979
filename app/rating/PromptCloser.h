#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Dismisses the rating prompt or opens the app's store page. CloseRat (the main scene's prompt)
// and CloseRatImage (the install screen's) are this one script under the names their scenes use.
class PromptCloser : public platform::Script {
public:
    platform::Image* rat = nullptr;
    platform::Image* grey = nullptr;

    void CloseRate();
    void Open();

    template <class T>
    static void describe(platform::ScriptClass<T>& c) {
        c.field("rat", &PromptCloser::rat);
        c.field("grey", &PromptCloser::grey);
        c.op("CloseRate", &PromptCloser::CloseRate);
        c.op("Open", &PromptCloser::Open);
    }
};

}  // namespace app
