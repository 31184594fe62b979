#pragma once

// Names of the engine enumerations, as sessions and command-line flags spell them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Engine.h"

namespace engine {

std::optional<platform::SystemLanguage> system_language_named(std::string_view name);
std::optional<platform::RuntimePlatform> platform_named(std::string_view name);
std::string_view name_of(platform::SystemLanguage language);
std::string_view name_of(platform::RuntimePlatform platform);
// "English, Russian, …" for error messages.
std::string system_language_names();
std::string platform_names();
// The system language of a POSIX locale name ("ru_RU.UTF-8" → Russian); Unknown when none fits.
platform::SystemLanguage system_language_of_locale(std::string_view locale);

}  // namespace engine
