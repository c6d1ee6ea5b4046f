#pragma once
// A language's table: one entry per line, "key<TAB>text"; lines with one
// field or more than two are ignored, a later key replaces an earlier one.
// Texts are stored as written; their backslash escapes are resolved on reading.
#include <string>
#include <string_view>
#include <unordered_map>

using LocalizationTable = std::unordered_map<std::string, std::string>;

LocalizationTable ParseLocalizationTable(std::string_view text);

// \n \t \r \f \v \a \e, \\, \xHH, \uHHHH and a backslash before any other
// sign that is not a letter or digit read as regular-expression escapes do.
// An escape they do not know is kept as written.
std::string ResolveEscapes(std::string_view text);
