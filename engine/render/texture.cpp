/*
 * Creates RGBA8 textures from image files or from code. Load falls back to the shared Magenta
 * texture, so its callers get a drawable texture either way. Magenta and SoftDisc are each built
 * on first use and then shared.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

#include "engine/core/log.h"

namespace engine {
namespace {

uint64_t NextTextureId() {
  // Counting starts at 1, so no texture is given id 0.
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

Texture::Texture(std::string name, glm::ivec2 size, std::vector<uint8_t> pixels)
    : name_(std::move(name)), id_(NextTextureId()), size_(size), pixels_(std::move(pixels)) {}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb_image return four bytes per pixel whatever the file holds; channels
  // reports the file's own count and must not be used to size the copy.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    LogError("Texture '" + path + "' could not be loaded (" + stbi_failure_reason() + "); drawing it magenta");
    return Magenta();
  }
  std::vector<uint8_t> copy(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return std::make_shared<Texture>(path, glm::ivec2(width, height), std::move(copy));
}

std::shared_ptr<Texture> Texture::Magenta() {
  static const auto magenta = std::make_shared<Texture>("Magenta", glm::ivec2(1), std::vector<uint8_t>{255, 0, 255, 255});
  // IsFallback compares addresses, so this has to return the same object each time.
  return magenta;
}

std::shared_ptr<Texture> Texture::SoftDisc() {
  static const auto disc = [] {
    constexpr int kSize = 64;
    std::vector<uint8_t> pixels(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Maps pixel centres to -1..1, so the disc is symmetric: column 0 gives -0.984 and column
        // 63 gives 0.984.
        const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / static_cast<float>(kSize) * 2.0f - 1.0f;
        // Smooth all the way to the rim: a hard edge reads as a sticker, not a shadow.
        const float t = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
        // Only alpha is written; colour stays white. Halfway to the rim t = 0.5 gives 128, and the
        // corners clamp to 0.
        pixels[static_cast<size_t>(y * kSize + x) * 4 + 3] = static_cast<uint8_t>(std::lround(255.0f * t * t * (3.0f - 2.0f * t)));
      }
    }
    return std::make_shared<Texture>("SoftDisc", glm::ivec2(kSize), std::move(pixels));
  }();
  return disc;
}

}  // namespace engine
