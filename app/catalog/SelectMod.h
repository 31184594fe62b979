#pragma once

// What the user last picked: the add-on (MOD), the section the main controller's back step
// returns to (SKIN) and the open skin page (skinDown). Class-wide, so it survives scene loads;
// an instance only exists for buttons to bind to. Each operation overwrites its field
// unconditionally and refreshes nothing: readers see the value the next time they run.

#include "app/catalog/SaveSkinFlags.h"
#include "platform/Script.h"

namespace app {

class SelectMod : public platform::Script {
public:
    inline static int MOD = 1;       // 1..3: the catalogue's add-ons; 4: the fourth large picture
    inline static int SKIN = 1;      // 1, 4, 5, 6: back returns to s2, s8, s9, s10
    inline static int skinDown = 1;  // 1..6: the catalogue's skin files

    void mod1();
    void mod2();
    void mod3();
    void mod4();

    void skin1();
    void skin4();
    void skin5();
    void skin6();

    // Open skin N's page: select it and mark it to be saved after the next rewarded video.
    // They only ever set their own flag; clearing flags belongs to the main controller.
    void skinDow1();
    void skin2Dow();
    void skin3Dow();
    void skin4Dow();
    void skin5Dow();
    void skin6Dow();
};

}  // namespace app
