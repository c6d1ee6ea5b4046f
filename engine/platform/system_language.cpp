/*
 * Turns locale text into a language tag: the parser cuts off encoding and modifier, then sorts
 * each piece by position, length and character kind. The resolver tries the override, then the
 * environment, and uses English when neither yields a tag.
 */
#include "engine/platform/system_language.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {
namespace {

bool AllOf(std::string_view text, int (*test)(int)) {
  // all_of is true for an empty range, hence the separate check; the cast keeps bytes above 127
  // valid for the cctype tests.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string Cased(std::string_view text, bool upperFirst, bool upperRest) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    out[i] = static_cast<char>((i == 0 ? upperFirst : upperRest) ? std::toupper(c) : std::tolower(c));
  }
  return out;
}

}  // namespace

std::optional<LanguageTag> ParseLanguage(std::string_view text) {
  text = text.substr(0, text.find('@'));
  text = text.substr(0, text.find('.'));
  if (text == "C" || text == "POSIX") return std::nullopt;

  LanguageTag tag;
  size_t part = 0;
  while (!text.empty()) {
    const size_t end = text.find_first_of("_-");
    const std::string_view piece = text.substr(0, end);
    if (part == 0) {
      if (piece.size() < 2 || piece.size() > 3 || !AllOf(piece, std::isalpha)) return std::nullopt;
      tag.language = Cased(piece, false, false);
    } else if (part == 1 && piece.size() == 4 && AllOf(piece, std::isalpha)) {
      // A script counts only straight after the language: zh-Hant-TW parses, zh-TW-Hant is
      // refused.
      tag.script = Cased(piece, true, false);
    } else if (tag.region.empty() && piece.size() == 2 && AllOf(piece, std::isalpha)) {
      tag.region = Cased(piece, true, true);
    } else if (tag.region.empty() && piece.size() == 3 && AllOf(piece, std::isdigit)) {
      tag.region = std::string(piece);
    } else {
      return std::nullopt;
    }
    ++part;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    // Without this, "de-" would end the loop and pass as "de".
    if (text.empty()) return std::nullopt;  // a trailing separator
  }
  // Reached with no language when nothing is left after the cuts, as with ".UTF-8".
  if (tag.language.empty()) return std::nullopt;
  return tag;
}

LanguageTag ResolveSystemLanguage(const std::optional<std::string>& languageOverride,
                                  const EnvironmentLookup& environment) {
  if (languageOverride) {
    if (std::optional<LanguageTag> tag = ParseLanguage(*languageOverride)) return *tag;
    LogError("Ignoring --language '" + *languageOverride + "': not a language tag such as de or pt-BR");
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // Calling an empty std::function throws, so a missing lookup counts as every variable being
    // unset.
    const std::optional<std::string> value = environment ? environment(name) : std::nullopt;
    if (!value || value->empty()) continue;
    // The first non-empty variable settles it even if unreadable: LC_ALL=C gives English although
    // LANG is de_DE.
    return ParseLanguage(*value).value_or(LanguageTag{"en", "", ""});
  }
  return LanguageTag{"en", "", ""};
}

}  // namespace engine
