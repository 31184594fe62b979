#pragma once

// Text between the app (UTF-8) and Java (UTF-16). JNI's own "UTF" functions speak modified
// UTF-8 (U+0000 as two bytes, characters beyond U+FFFF as two three-byte surrogates), which is
// not what the app holds, so the bridge converts through UTF-16 itself.

#include <stdexcept>
#include <string>

namespace services::java {

// Strict: overlong forms, encoded surrogates, values beyond U+10FFFF and cut sequences throw
// std::invalid_argument naming the byte offset. An embedded U+0000 is kept.
std::u16string utf16_from_utf8(const std::string& text);

// A surrogate without its partner (possible in a Java string) becomes U+FFFD.
std::string utf8_from_utf16(const char16_t* text, std::size_t length);
inline std::string utf8_from_utf16(const std::u16string& text) { return utf8_from_utf16(text.data(), text.size()); }

}  // namespace services::java
