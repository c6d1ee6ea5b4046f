/*
 * Changes the case of UTF-8 text by decoding each code point, mapping it and encoding it again.
 * MapCase drives the loop: NextCodePoint moves the index, Upper or Lower maps, AppendUtf8 writes.
 * Malformed input comes out as U+FFFD, and characters outside the mapped ranges pass through
 * unchanged.
 */
#include "localization/utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at text[i], moving i past it; malformed bytes read as U+FFFD, one at a time.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  // Only the lead byte has been consumed here, so decoding resumes at the very next byte and a
  // cut-off sequence can't swallow a good character.
  if (extra < 0 || i + extra > text.size()) return kReplacement;
  char32_t code = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (next & 0x3F);
  }
  i += extra;
  return code;
}

// Latin Extended-A alternates capital and small letters, but not everywhere.
bool InLatinPairs(char32_t c) {
  // The excluded code points have no partner next door, so a step of one would turn them into an
  // unrelated letter.
  return c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178;
}
bool CapitalFirstInPair(char32_t c) { return !((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)); }

char32_t Upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1
  // Odd is small where capitals come first: 0x101 gives 0x100. In the other runs even is small:
  // 0x13A gives 0x139, while 0x139 stays.
  if (InLatinPairs(c)) return (c % 2 == 1) == CapitalFirstInPair(c) ? c - 1 : c;
  // 0x3C2, the final sigma, has no capital 32 below it and is kept.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (InLatinPairs(c)) return (c % 2 == 0) == CapitalFirstInPair(c) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

template <class Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf8(map(NextCodePoint(text, i)), out);
  return out;
}

}  // namespace

void AppendUtf8(char32_t code, std::string& out) {
  // Surrogates and values past 0x10FFFF have no valid UTF-8 form. For the rest, U+0421 becomes
  // 0xD0 0xA1.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string ToUpperUtf8(std::string_view text) { return MapCase(text, Upper); }
std::string ToLowerUtf8(std::string_view text) { return MapCase(text, Lower); }
