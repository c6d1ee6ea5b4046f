/*
 * Keeps an image's pixels in memory under a unique id, with a revision that moves on when Write
 * changes them.
 */
#include "engine/ui/ui_texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

namespace {
uint64_t NextTextureId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

UiTexture::UiTexture(std::string name, glm::ivec2 size, UiTextureFormat format)
    : name_(std::move(name)), id_(NextTextureId()), size_(size), format_(format) {
  pixels_.assign(static_cast<size_t>(size.x) * size.y * BytesPerPixel(), 0);
}

// Resizing makes the buffer fit the size: missing bytes become zero and extra ones are dropped.
UiTexture::UiTexture(std::string name, glm::ivec2 size, UiTextureFormat format, std::vector<uint8_t> pixels)
    : name_(std::move(name)), id_(NextTextureId()), size_(size), format_(format), pixels_(std::move(pixels)) {
  pixels_.resize(static_cast<size_t>(size.x) * size.y * BytesPerPixel());
}

// Clips the block to the texture; stride is in bytes. A block 4 wide at x = -2 skips two source
// pixels and copies two per row. One wholly outside returns early and leaves the revision alone.
void UiTexture::Write(glm::ivec2 at, glm::ivec2 size, const uint8_t* pixels, int stride) {
  const int bpp = BytesPerPixel();
  const int x0 = std::max(at.x, 0), y0 = std::max(at.y, 0);
  const int x1 = std::min(at.x + size.x, size_.x), y1 = std::min(at.y + size.y, size_.y);
  if (x1 <= x0 || y1 <= y0) return;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* from = pixels + static_cast<size_t>(y - at.y) * stride + static_cast<size_t>(x0 - at.x) * bpp;
    std::memcpy(&pixels_[(static_cast<size_t>(y) * size_.x + x0) * bpp], from, static_cast<size_t>(x1 - x0) * bpp);
  }
  ++revision_;
}

}  // namespace engine
