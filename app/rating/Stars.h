#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// A star row that starts dark. Each rating lights stars up to it and never turns one off.
class Stars : public platform::Script {
public:
    void start() override;

    void Close1();
    void Close2();
    void Close3();
    void Market1();
    void Market2();

    static void describe(platform::ScriptClass<Stars>& c);

private:
    void rate(int rating);

    // The star buttons the user taps; the scene binds them, no code reads them.
    platform::Button* button1 = nullptr;
    platform::Button* button2 = nullptr;
    platform::Button* button3 = nullptr;
    platform::Button* button4 = nullptr;
    platform::Button* button5 = nullptr;
    // The lit stars over them.
    platform::Button* button11 = nullptr;
    platform::Button* button22 = nullptr;
    platform::Button* button33 = nullptr;
    platform::Button* button44 = nullptr;
    platform::Button* button55 = nullptr;
    platform::Button* close = nullptr;
    platform::Button* market = nullptr;
};

}  // namespace app
