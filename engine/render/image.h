#pragma once
// Pixels read back from a frame: RGBA8, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Image {
  glm::ivec2 size{0};
  std::vector<uint8_t> rgba;

  bool Empty() const { return rgba.empty(); }
  // 0..255 per channel; (0, 0) is the top left.
  glm::ivec4 Pixel(int x, int y) const;
};

// False, with the reason, when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string& why);

}  // namespace engine
