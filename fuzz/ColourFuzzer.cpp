// The colour parser: "#RRGGBB" only, and what it reads writes back as the same colour.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto colour = platform::Colour::parse_html(text);
    if (!colour) return 0;
    if (text.size() != 7 || text[0] != '#') std::abort();
    const std::string html = colour->to_html();
    for (std::size_t i = 0; i < 7; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != html[i]) std::abort();
    if (platform::Colour::parse_html(html)->to_html() != html) std::abort();
    return 0;
}
