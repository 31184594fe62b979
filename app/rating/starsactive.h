#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// A star row that keeps the scene's state at start; each rating also turns off the stars above.
class starsactive : public platform::Script {
public:
    void Close11();
    void Close22();
    void Close33();
    void Market11();
    void Market22();

    static void describe(platform::ScriptClass<starsactive>& c);

private:
    void rate(int rating);

    platform::Button* button1 = nullptr;
    platform::Button* button2 = nullptr;
    platform::Button* button3 = nullptr;
    platform::Button* button4 = nullptr;
    platform::Button* button5 = nullptr;
    platform::Button* button11 = nullptr;
    platform::Button* button22 = nullptr;
    platform::Button* button33 = nullptr;
    platform::Button* button44 = nullptr;
    platform::Button* button55 = nullptr;
    platform::Button* close = nullptr;
    platform::Button* market = nullptr;
};

}  // namespace app
