#pragma once
// Pixels the interface draws from: sprite images (RGBA8) and the glyph atlas pages
// (one alpha byte per pixel, where the built-in shapes live too). The GL side keeps
// an uploaded copy per id and uploads again when the revision moves on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class UiTextureFormat { Rgba8, Alpha8 };

class UiTexture {
 public:
  UiTexture(std::string name, glm::ivec2 size, UiTextureFormat format);
  UiTexture(std::string name, glm::ivec2 size, UiTextureFormat format, std::vector<uint8_t> pixels);

  const std::string& Name() const { return name_; }
  uint64_t Id() const { return id_; }
  glm::ivec2 Size() const { return size_; }
  UiTextureFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == UiTextureFormat::Rgba8 ? 4 : 1; }
  // Rows from the top.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  uint32_t Revision() const { return revision_; }

  // Writes a block of pixels in this texture's format; bumps the revision.
  void Write(glm::ivec2 at, glm::ivec2 size, const uint8_t* pixels, int stride);

 private:
  std::string name_;
  uint64_t id_;
  glm::ivec2 size_;
  UiTextureFormat format_;
  std::vector<uint8_t> pixels_;
  uint32_t revision_ = 0;
};

}  // namespace engine
