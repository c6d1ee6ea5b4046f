#pragma once
// The little of UTF-8 the tables need: code points in and out, and case for
// the scripts the game is translated into (Latin, Greek, Cyrillic).
#include <string>
#include <string_view>

void AppendUtf8(char32_t code, std::string& out);

std::string ToUpperUtf8(std::string_view text);
std::string ToLowerUtf8(std::string_view text);
