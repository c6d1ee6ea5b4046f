/*
 * Builds and checks the one-line header that guards a stored payload. SealPayload writes it;
 * UnsealPayload takes it apart field by field with strict parsers that accept just the spelling
 * SealPayload produces, then compares length and checksum with the real bytes. A change to the
 * header's format must be made on both sides.
 */
#include "engine/storage/save_envelope.h"

#include <cstdio>

#include "engine/storage/crc32.h"

namespace engine {
namespace {

// Digits only, no sign, no leading zero, so each value has exactly one spelling.
bool ParseDecimal(std::string_view text, size_t& value) {
  // "0" passes and "007" doesn't. Twelve digits reach 999,999,999,999, well above the 67,108,864
  // bytes a stored file may have.
  if (text.empty() || text.size() > 12 || (text.size() > 1 && text[0] == '0')) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return true;
}

bool ParseCrc(std::string_view text, uint32_t& value) {
  if (text.size() != 8) return false;
  value = 0;
  for (const char c : text) {
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return false;
    }
    // Each digit adds four bits, so eight fill the 32 exactly; "0000001f" ends as 1 * 16 + 15 =
    // 31.
    value = value << 4 | digit;
  }
  return true;
}

// Splits off the text up to the next space; false when there is none.
bool TakeField(std::string_view& rest, std::string_view& field) {
  const size_t space = rest.find(' ');
  if (space == std::string_view::npos) return false;
  field = rest.substr(0, space);
  rest.remove_prefix(space + 1);
  return true;
}

}  // namespace

std::string SealPayload(std::string_view magic, std::string_view payload) {
  // A 64-bit length has at most 20 digits, so with a one-digit version the text takes 34 bytes,
  // terminator included.
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, " %d %zu %08x\n", kEnvelopeVersion, payload.size(),
                static_cast<unsigned>(Crc32(payload)));
  std::string file;
  file.reserve(magic.size() + 48 + payload.size());
  file.append(magic).append(numbers).append(payload);
  return file;
}

// The result is a view into `file`, not a copy, so the caller must keep those bytes alive while
// using it.
std::optional<std::string_view> UnsealPayload(std::string_view magic, std::string_view file, std::string& why) {
  if (file.size() > kMaxStoredFileBytes) {
    why = "larger than " + std::to_string(kMaxStoredFileBytes) + " bytes";
    return std::nullopt;
  }
  const size_t newline = file.find('\n');
  // The bound keeps a foreign file's long first line from being taken for a header.
  if (newline == std::string_view::npos || newline > 128) {
    why = "no header line";
    return std::nullopt;
  }
  std::string_view header = file.substr(0, newline);
  std::string_view field;
  if (!TakeField(header, field) || field != magic) {
    why = "not a '" + std::string(magic) + "' file";
    return std::nullopt;
  }
  size_t version = 0;
  if (!TakeField(header, field) || !ParseDecimal(field, version) || version != kEnvelopeVersion) {
    why = "unknown format version";
    return std::nullopt;
  }
  size_t length = 0;
  uint32_t crc = 0;
  // No space follows the checksum, so it is what remains in header; an extra field would make that
  // longer than eight characters and fail.
  if (!TakeField(header, field) || !ParseDecimal(field, length) || !ParseCrc(header, crc)) {
    why = "malformed header";
    return std::nullopt;
  }
  const std::string_view payload = file.substr(newline + 1);
  if (payload.size() != length) {
    why = "payload is " + std::to_string(payload.size()) + " bytes, header says " + std::to_string(length);
    return std::nullopt;
  }
  if (Crc32(payload) != crc) {
    why = "checksum mismatch";
    return std::nullopt;
  }
  return payload;
}

}  // namespace engine
