#pragma once
#include <string>
#include <string_view>

class PathUtils {
 public:
  // The text before the last "." (looking from the second-to-last character),
  // when that dot is past the first character; otherwise the empty string, so a
  // path without an extension gives "".
  static std::string RemovePathExtension(std::string_view str);
};
