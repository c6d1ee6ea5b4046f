#pragma once
#include <string>
#include <string_view>
#include <vector>

// An authored text format with numbered places: "{0}/{1}" with ("1", "5") reads
// "1/5". A place with no argument is left as written.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);
