/*
 * Splits a table file into keys and texts, and separately turns a text's backslash escapes into
 * characters. Parsing leaves the escapes alone, so a written \t or \n inside a text cannot be
 * mistaken for a field or line break.
 */
#include "localization/localization_table.h"

#include <cctype>
#include <optional>

#include "localization/utf8.h"

namespace {

// Builds the number digit by digit: "41" gives 4 * 16 + 1 = 65. One character that is not a hex
// digit voids the whole.
std::optional<char32_t> HexValue(std::string_view digits) {
  char32_t value = 0;
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                           : std::tolower(c) - 'a' + 10);
  }
  return value;
}

std::optional<char> ControlEscape(char c) {
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'f': return '\f';
    case 'v': return '\v';
    case 'a': return '\a';
    case 'e': return '\x1b';
    default: return std::nullopt;
  }
}

}  // namespace

LocalizationTable ParseLocalizationTable(std::string_view text) {
  LocalizationTable table;
  std::size_t start = 0;
  while (start <= text.size()) {
    // The last line may lack a line break, hence the cap at the text's size. A \r\n pair yields an
    // extra empty line, which has no tab and is dropped.
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const std::size_t tab = line.find('\t');
    // Exactly one tab is required. A key followed by a tab and nothing else is kept with an empty
    // text.
    if (tab != std::string_view::npos && line.find('\t', tab + 1) == std::string_view::npos) {
      table.insert_or_assign(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    }
    start = end + 1;
  }
  return table;
}

std::string ResolveEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is copied.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[i + 1];
    if (const std::optional<char> control = ControlEscape(next)) {
      out += *control;
      ++i;
    } else if (next == 'x' || next == 'u') {
      const std::size_t digits = next == 'x' ? 2 : 4;
      // The length is checked first, so a cut-off escape is never read past the end. For \x41 at
      // index 0, 0 + 2 + 2 fits the four characters and the code is 65, "A".
      const std::optional<char32_t> code =
          i + 2 + digits <= text.size() ? HexValue(text.substr(i + 2, digits)) : std::nullopt;
      if (!code) {
        // Only the backslash is written here; the following characters are copied by later passes,
        // so \xZZ comes out unchanged.
        out += text[i];
        continue;
      }
      AppendUtf8(*code, out);
      // Skips the letter and the digits; the loop's own step passes the backslash.
      i += 1 + digits;
    } else if (!std::isalnum(static_cast<unsigned char>(next))) {
      out += next;  // \\ \{ \. and the like: the sign itself
      ++i;
    } else {
      out += text[i];  // unknown: kept as written
    }
  }
  return out;
}
