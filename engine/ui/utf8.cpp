/*
 * Decoding walks the bytes once: the lead byte fixes the sequence length, the bytes after it fill
 * in the low bits, and a range check decides whether the result stands. Encoding is the reverse,
 * appending one code point at a time to a growing string. Neither direction reports an error to
 * its caller.
 */
#include "engine/ui/utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Bounds come first, since a false value keeps the loop from reading past the end: a text of
    // just E2 82 needs index 2 and has size 2, so it fails.
    bool ok = i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are malformed too.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Advancing one byte, not the whole sequence, keeps what follows a broken lead: E2 41 42
      // gives U+FFFD, then A and B.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& to, char32_t cp) {
  if (cp < 0x80) {
    to += static_cast<char>(cp);
  } else if (cp < 0x800) {
    to += static_cast<char>(0xC0 | (cp >> 6));
    to += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    to += static_cast<char>(0xE0 | (cp >> 12));
    to += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    to += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    to += static_cast<char>(0xF0 | (cp >> 18));
    to += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    to += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    to += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

}  // namespace engine
