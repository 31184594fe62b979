#pragma once

namespace app {

// The six skin save flags. Skin N's flag true means skin N waits to be saved into the gallery
// when the next rewarded video finishes. They are class-wide state of the skin saver, which
// inherits them (so `SaveSkin::isSkin3` names the same flag) and registers them; the selection
// operations set them when a skin page is opened.
struct SaveSkinFlags {
    inline static bool isSkin1 = false;
    inline static bool isSkin2 = false;
    inline static bool isSkin3 = false;
    inline static bool isSkin4 = false;
    inline static bool isSkin5 = false;
    inline static bool isSkin6 = false;
};

}  // namespace app
