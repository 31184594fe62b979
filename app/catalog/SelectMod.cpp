/*
 * Stores the player's picks in class-wide fields through operations that take no arguments, one
 * for each value, and registers fields and operations under text names. The skin page operations
 * also raise a flag in SaveSkinFlags.
 */
#include "app/catalog/SelectMod.h"

#include "platform/Registry.h"

namespace app {

void SelectMod::mod1() { MOD = 1; }
void SelectMod::mod2() { MOD = 2; }
void SelectMod::mod3() { MOD = 3; }
void SelectMod::mod4() { MOD = 4; }

void SelectMod::skin1() { SKIN = 1; }
void SelectMod::skin4() { SKIN = 4; }
void SelectMod::skin5() { SKIN = 5; }
void SelectMod::skin6() { SKIN = 6; }

// The page number is overwritten but the flags add up: opening page 1 and then page 3 leaves
// skinDown at 3 with isSkin1 and isSkin3 both true, unless they are cleared in between.
void SelectMod::skinDow1() {
    skinDown = 1;
    SaveSkinFlags::isSkin1 = true;
}
void SelectMod::skin2Dow() {
    skinDown = 2;
    SaveSkinFlags::isSkin2 = true;
}
void SelectMod::skin3Dow() {
    skinDown = 3;
    SaveSkinFlags::isSkin3 = true;
}
void SelectMod::skin4Dow() {
    skinDown = 4;
    SaveSkinFlags::isSkin4 = true;
}
void SelectMod::skin5Dow() {
    skinDown = 5;
    SaveSkinFlags::isSkin5 = true;
}
void SelectMod::skin6Dow() {
    skinDown = 6;
    SaveSkinFlags::isSkin6 = true;
}

// Runs during static initialisation. A new operation or field is not registered until it gets a
// line here.
static const platform::Registration<SelectMod> registration("SelectMod", [](auto& c) {
    c.static_field("MOD", &SelectMod::MOD);
    c.static_field("SKIN", &SelectMod::SKIN);
    c.static_field("skinDown", &SelectMod::skinDown);
    c.op("mod1", &SelectMod::mod1);
    c.op("mod2", &SelectMod::mod2);
    c.op("mod3", &SelectMod::mod3);
    c.op("mod4", &SelectMod::mod4);
    c.op("skin1", &SelectMod::skin1);
    c.op("skin4", &SelectMod::skin4);
    c.op("skin5", &SelectMod::skin5);
    c.op("skin6", &SelectMod::skin6);
    c.op("skinDow1", &SelectMod::skinDow1);
    c.op("skin2Dow", &SelectMod::skin2Dow);
    c.op("skin3Dow", &SelectMod::skin3Dow);
    c.op("skin4Dow", &SelectMod::skin4Dow);
    c.op("skin5Dow", &SelectMod::skin5Dow);
    c.op("skin6Dow", &SelectMod::skin6Dow);
});

}  // namespace app
