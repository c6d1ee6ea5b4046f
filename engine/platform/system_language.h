#pragma once
// Reading the device language from POSIX locale names and language tags.
//  - Locale names look like "de_DE.UTF-8@euro"; tags like "de-AT" or "zh-Hant-TW". Both
//    give the same LanguageTag.
//  - The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty decides, as the C
//    library does; a --language override comes before all three.
//  - "C", "POSIX" and unreadable values name no language: the result is then English.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/device_facts.h"

namespace engine {

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Empty for "C", "POSIX" and anything that is not a locale name or a language tag.
std::optional<LanguageTag> ParseLanguage(std::string_view text);

// An override that does not parse is reported with one error and ignored.
LanguageTag ResolveSystemLanguage(const std::optional<std::string>& languageOverride,
                                  const EnvironmentLookup& environment);

}  // namespace engine
