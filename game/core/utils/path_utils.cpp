/*
 * Cuts a path at its last dot: "level.json" gives "level".
 */
#include "core/utils/path_utils.h"

std::string PathUtils::RemovePathExtension(std::string_view str) {
  if (str.size() <= 1) return {};
  // Starting at size - 2 passes over a trailing dot, so "a.b." gives "a".
  const size_t dot = str.rfind('.', str.size() - 2);
  if (dot == std::string_view::npos || dot == 0) return {};
  return std::string(str.substr(0, dot));
}
