#pragma once

// What holds after every settled frame of any session a player can make, whatever they do:
//   panels   at most one of the main controller's panel slots s1…s18 is in view;
//   screen   a panel or an ad is on screen: in the main scene one of those slots, a full-screen
//            ad or the consent form; in the other scenes something that draws;
//   data     the persistent data folder holds no temporary file of a write, and every file
//            there named like a streaming asset is a whole copy of it;
//   gallery  every file in the gallery is a whole copy of the streaming asset of its name, and
//            decodes as an image.
// Sessions check them with `expect invariants`; the monkey checks them after every settle.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "hosts/common/AppEnvironment.h"

namespace hosts::headless {

struct Violation {
    std::string invariant;  // panels, screen, data or gallery
    std::string what;       // what was found
};

class Invariants {
public:
    explicit Invariants(hosts::common::AppEnvironment& env) : env_(env) {}

    // The first invariant that does not hold, if any. Throws hosts::common::DisplayModuleError
    // when gallery images cannot be decoded for want of the drawing module.
    std::optional<Violation> check();

private:
    std::optional<Violation> screen() const;
    std::optional<Violation> folder(const std::string& root, bool gallery);
    // A problem with the file at `path` (relative `name`), or "": checked again only once it changed.
    std::string file_problem(const std::string& path, const std::string& asset, bool gallery);

    struct Checked {
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
        std::string problem;
    };
    hosts::common::AppEnvironment& env_;
    std::map<std::string, Checked> checked_;  // by path
};

}  // namespace hosts::headless
