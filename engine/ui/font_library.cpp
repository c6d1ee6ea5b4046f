/*
 * Turns font names into families of faces that are tried in order for each character. Get resolves
 * a name to a path, Face loads that path once, and the family gets the main face followed by the
 * fallbacks. Both maps live in the shared library and are never trimmed, so later requests are
 * plain lookups.
 */
#include "engine/ui/font_library.h"

#include "engine/core/log.h"

namespace engine {

FontFamily::Resolved FontFamily::Find(char32_t codepoint) const {
  for (const auto& face : faces_) {
    // Glyph 0 is the missing-glyph box, so it counts as not found and the next face is tried.
    if (const int glyph = face->GlyphIndex(codepoint)) return {face.get(), glyph};
  }
  return {Primary(), 0};
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

std::string FontLibrary::PathFor(std::string_view name) const {
  if (name == "Bold") return std::string(kDejaVuFolder) + "DejaVuSans-Bold.ttf";
  if (name == "Regular") return std::string(kDejaVuFolder) + "DejaVuSans.ttf";
  // A name with a slash is used as a path as it stands; other names become a file in the DejaVu
  // folder.
  if (name.find('/') != std::string_view::npos) return std::string(name);
  return std::string(kDejaVuFolder) + std::string(name) + ".ttf";
}

std::shared_ptr<Font> FontLibrary::Face(const std::string& path, bool logMissing) {
  auto it = faces_.find(path);
  if (it != faces_.end()) return it->second;
  std::string why;
  std::shared_ptr<Font> face = Font::Load(path, why);
  if (!face && logMissing) LogError("Font '" + path + "' " + why + "; its text will not show");
  // A failed load is stored as null, so the file is not opened or logged again.
  return faces_.emplace(path, face).first->second;
}

std::shared_ptr<const FontFamily> FontLibrary::Get(std::string_view name) {
  if (name.empty()) name = kDefaultFont;
  auto it = families_.find(name);
  if (it != families_.end()) return it->second;

  const bool isDefault = name == kDefaultFont;
  std::shared_ptr<Font> main = Face(PathFor(name), isDefault);
  std::shared_ptr<const FontFamily> family;
  if (!main && !isDefault) {
    LogError("Font '" + std::string(name) + "' is missing; using " + std::string(kDefaultFont));
    // The nested call takes the other branch, since the name is now the default, so it goes one
    // level deep. The result is also stored under the missing name, which keeps the error to one
    // line.
    family = Get(kDefaultFont);
  } else {
    std::vector<std::shared_ptr<Font>> faces;
    if (main) faces.push_back(main);
    // Custom faces often lack Cyrillic; DejaVu fills it in before the CJK face.
    if (auto dejavu = Face(PathFor(kDefaultFont), true); dejavu && dejavu != main) faces.push_back(dejavu);
    if (auto cjk = Face(std::string(kCjkFont), true)) faces.push_back(cjk);
    family = std::make_shared<FontFamily>(std::move(faces));
  }
  families_.emplace(std::string(name), family);
  return family;
}

}  // namespace engine
