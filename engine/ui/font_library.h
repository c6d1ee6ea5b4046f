#pragma once
// Fonts as texts name them. A family is a main face plus the faces that fill in the
// glyphs it lacks: DejaVu Sans covers Latin and Cyrillic, WenQuanYi Micro Hei the
// Chinese characters. Faces are read once per process and shared.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"

namespace engine {

class FontFamily {
 public:
  struct Resolved {
    Font* font = nullptr;
    int glyph = 0;
  };

  explicit FontFamily(std::vector<std::shared_ptr<Font>> faces) : faces_(std::move(faces)) {}
  // The first face with the glyph; the main face's missing-glyph box when none has it.
  Resolved Find(char32_t codepoint) const;
  // Null only when not even the default font could be read.
  Font* Primary() const { return faces_.empty() ? nullptr : faces_.front().get(); }

 private:
  std::vector<std::shared_ptr<Font>> faces_;
};

class FontLibrary {
 public:
  static constexpr std::string_view kDefaultFont = "Bold";
  static constexpr std::string_view kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
  static constexpr std::string_view kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  static FontLibrary& Shared();

  // "Bold" or "Regular" (DejaVu Sans), another DejaVu file's name ("DejaVuSans-Oblique"),
  // or a path to a .ttf/.ttc. A font that cannot be read logs one error naming it
  // and the default family stands in.
  std::shared_ptr<const FontFamily> Get(std::string_view name);

 private:
  // Each face is read (and a failure logged) once.
  std::shared_ptr<Font> Face(const std::string& path, bool logMissing);
  std::string PathFor(std::string_view name) const;

  std::map<std::string, std::shared_ptr<Font>, std::less<>> faces_;  // by path; null when unreadable
  std::map<std::string, std::shared_ptr<const FontFamily>, std::less<>> families_;
};

}  // namespace engine
