#pragma once
// engine::Texture: RGBA8 pixels on the CPU side; the GL back-end uploads a copy.
// Shared through std::shared_ptr like meshes. A texture that cannot be loaded is
// replaced by the shared magenta fallback, so a missing file shows at a glance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture {
 public:
  // Pixels are RGBA, 4 bytes each, rows from the top.
  Texture(std::string name, glm::ivec2 size, std::vector<uint8_t> pixels);

  // A PNG (or anything stb_image reads). On failure: one error line naming the file,
  // and the magenta fallback.
  static std::shared_ptr<Texture> Load(const std::string& path);
  static std::shared_ptr<Texture> Magenta();
  // White in the middle fading to clear at the rim: blob shadows and round particles.
  static std::shared_ptr<Texture> SoftDisc();

  const std::string& Name() const { return name_; }
  uint64_t Id() const { return id_; }
  glm::ivec2 Size() const { return size_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  bool IsFallback() const { return this == Magenta().get(); }

 private:
  std::string name_;
  uint64_t id_;
  glm::ivec2 size_;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
