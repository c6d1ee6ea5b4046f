#pragma once
// UTF-8 to code points and back. Malformed bytes read as U+FFFD, one per byte.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& to, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
