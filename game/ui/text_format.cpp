/*
 * Copies the format in one left-to-right pass, swapping numbered places for their arguments, so
 * braces inside an inserted argument are not expanded again.
 */
#include "ui/text_format.h"

#include <cctype>

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
  std::string result;
  result.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '{') {
      size_t end = i + 1;
      size_t index = 0;
      while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) {
        index = index * 10 + static_cast<size_t>(format[end] - '0');
        ++end;
      }
      // Anything else, such as "{}", "{x}" or an unclosed "{1", is copied character by character.
      if (end > i + 1 && end < format.size() && format[end] == '}' && index < args.size()) {
        result += args[index];
        i = end + 1;
        continue;
      }
    }
    result += format[i++];
  }
  return result;
}
