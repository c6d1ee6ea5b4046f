/*
 * Looks up single pixels in a read-back frame and writes whole frames to disk as PNG.
 */
#include "engine/render/image.h"

#include <cerrno>
#include <cstring>

#include <stb_image_write.h>

namespace engine {

glm::ivec4 Image::Pixel(int x, int y) const {
  // x and y must lie inside size. Pixels take four bytes: in a frame 10 wide, (3, 2) starts at
  // byte (2 * 10 + 3) * 4 = 92.
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool WritePng(const std::string& path, const Image& image, std::string& why) {
  if (image.Empty()) {
    why = "there is no frame to write";
    return false;
  }
  // Cleared first, so an error left by an earlier call is not reported as the reason.
  errno = 0;
  if (!stbi_write_png(path.c_str(), image.size.x, image.size.y, 4, image.rgba.data(), image.size.x * 4)) {
    why = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace engine
