/*
 * Encodes an RGBA picture as PNG in memory: stb passes its output to a callback that appends it to
 * the returned vector.
 */
#include "png_bytes.h"

#include <stb_image_write.h>

namespace previews {

std::vector<uint8_t> EncodePng(const engine::Image& image) {
  std::vector<uint8_t> bytes;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
      },
      &bytes, image.size.x, image.size.y, 4, image.rgba.data(), image.size.x * 4);
  return bytes;
}

}  // namespace previews
