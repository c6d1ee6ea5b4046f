#pragma once
// CRC-32 (the reflected 0xEDB88320 polynomial of zip and PNG): it catches every single-bit
// flip and every burst up to 32 bits, which is what a torn or decayed save looks like.
#include <cstdint>
#include <string_view>

namespace engine {

uint32_t Crc32(std::string_view bytes);

}  // namespace engine
