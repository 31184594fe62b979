#pragma once

// Names of the engine enumerations, as sessions and command-line flags spell them.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Engine.h"

namespace engine {

std::optional<platform::SystemLanguage> system_language_named(std::string_view name);
std::optional<platform::RuntimePlatform> platform_named(std::string_view name);
std::string_view name_of(platform::SystemLanguage language);
std::string_view name_of(platform::RuntimePlatform platform);
// Every system language by the name the engine gives it, in the order of the enumeration.
std::span<const std::pair<std::string_view, platform::SystemLanguage>> system_languages();
// "English, Russian, …" for error messages.
std::string system_language_names();
std::string platform_names();
// The system language of a POSIX locale name ("ru_RU.UTF-8" → Russian); Unknown when none fits.
platform::SystemLanguage system_language_of_locale(std::string_view locale);

}  // namespace engine
