/*
 * Accepts or refuses a path by its characters and parts alone, without touching the file system.
 */
#include "engine/assets/resource_path.h"

namespace engine {

bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // The explicit length 3 keeps the embedded NUL in the searched set.
  if (path.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) return false;
  size_t start = 0;
  // The <= lets "a/" reach its empty last part and be refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace engine
