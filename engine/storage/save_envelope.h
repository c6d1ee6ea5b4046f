#pragma once
// The envelope around every stored payload: one header line, then the payload bytes.
//   "<magic> <version> <payload length> <crc-32 of the payload, 8 lower-case hex digits>\n"
// The magic names the kind of file ("cutline-save", "cutline-prefs"), so one kind is never
// read as another. The header is checked field by field, and the length against the real
// size, before the payload is looked at; anything off rejects the whole file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kMaxStoredFileBytes = size_t{64} << 20;  // bytes, header included
inline constexpr int kEnvelopeVersion = 1;

std::string SealPayload(std::string_view magic, std::string_view payload);
// The payload inside `file`, or empty with the reason in `why`.
std::optional<std::string_view> UnsealPayload(std::string_view magic, std::string_view file, std::string& why);

}  // namespace engine
