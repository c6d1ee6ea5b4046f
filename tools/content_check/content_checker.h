#pragma once
// The content checker: loads everything under an assets folder's Resources/
// and checks the authored-data rules the game relies on.
#include <string>
#include <vector>

namespace content_check {

// Every violation, one line each: "<file>: <object>: <what is wrong>"; empty when clean.
std::vector<std::string> CheckContent(const std::string& assetsFolder);

}  // namespace content_check
