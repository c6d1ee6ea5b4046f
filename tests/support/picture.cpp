/*
 * Decodes an image with stb_image into four bytes per pixel and measures which fraction of a
 * rectangle passes a test. Share wraps its colour test around At and hands it to ShareWhere, whose
 * clipping keeps At inside the picture.
 */
#include "support/picture.h"

#include <cstddef>
#include <memory>

#include <stb/stb_image.h>

namespace testing_support {

// Does no bounds check, so x and y must lie inside the picture. With width 10, pixel (3, 2) starts
// at byte (2 * 10 + 3) * 4 = 92; the alpha at byte 95 is left out.
glm::ivec3 Picture::At(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

float Picture::ShareWhere(glm::ivec2 from, glm::ivec2 to, const std::function<bool(int x, int y)>& test) const {
  int hits = 0;
  int all = 0;
  for (int y = from.y; y <= to.y; ++y) {
    for (int x = from.x; x <= to.x; ++x) {
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      ++all;
      hits += test(x, y) ? 1 : 0;
    }
  }
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

float Picture::Share(glm::ivec2 from, glm::ivec2 to, const std::function<bool(glm::ivec3)>& colour) const {
  return ShareWhere(from, to, [&](int x, int y) { return colour(At(x, y)); });
}

Picture LoadPicture(const std::string& path) {
  Picture picture;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which the stride of four in At relies on.
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(
      stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4), stbi_image_free);
  if (pixels) {
    picture.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(picture.width) * picture.height * 4);
  }
  return picture;
}

}  // namespace testing_support
