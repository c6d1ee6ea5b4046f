#pragma once
// Resource paths come from data, so they are checked before they touch the file
// system: relative, "/"-separated, no empty, "." or ".." parts, no backslash.
#include <string_view>

namespace engine {

bool IsSafeResourcePath(std::string_view path);

}  // namespace engine
