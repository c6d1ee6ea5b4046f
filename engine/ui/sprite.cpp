/*
 * Supplies shared, read-only sprites: shapes computed from a distance function and baked into the
 * UI atlas, and pictures read from PNG files. Load is the entry point by name; it sends the
 * built-in names to their own functions and keeps other results in a map. Both kinds live in
 * function-local statics, so a sprite is made on first request and the same pointer is handed out
 * afterwards.
 */
#include "engine/ui/sprite.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_atlas.h"

namespace engine {

namespace {

constexpr int kShapeSize = 96;       // texels
constexpr float kCornerRadius = 40.0f;
// Wider than the 40-texel corner, so the whole arc stays inside the unstretched border; 96 - 2 *
// 44 leaves 8 texels in the middle to stretch.
constexpr float kRoundedBorder = 44.0f;

// Coverage of a shape by its signed distance, one texel of soft edge.
template <class Distance>
std::shared_ptr<const Sprite> BakeShape(std::string name, glm::ivec2 size, glm::vec4 border, Distance distance) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Distances are negative inside the shape and are measured from texel centres, hence the
      // 0.5.
      const float d = distance(glm::vec2(x + 0.5f, y + 0.5f));
      // Coverage falls from 1 to 0 as the distance goes from -0.5 to 0.5: a distance of -0.25
      // gives 0.75, stored as 191.
      pixels[static_cast<size_t>(y) * size.x + x] = static_cast<uint8_t>(std::lround(glm::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f));
    }
  }
  AtlasRegion region;
  if (!UiAtlas::Shared().Allocate(size, region)) return nullptr;
  region.page->Write(region.position, size, pixels.data(), size.x);
  // Sampling stays half a texel inside so the gap around the shape never bleeds in.
  const glm::vec2 half(0.5f / UiAtlas::kPageSize);
  return std::make_shared<Sprite>(std::move(name), region.page, UiRect{region.uv.min + half, region.uv.max - half},
                                  glm::vec2(size), border);
}

}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<const UiTexture> texture, UiRect uv, glm::vec2 size, glm::vec4 border)
    : name_(std::move(name)), texture_(std::move(texture)), uv_(uv), size_(size), border_(border) {}

std::shared_ptr<const Sprite> Sprite::White() {
  static const auto sprite = BakeShape("builtin:white", glm::ivec2(4), glm::vec4(0.0f), [](glm::vec2) { return -1.0f; });
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::RoundedRect() {
  static const auto sprite = BakeShape("builtin:rounded", glm::ivec2(kShapeSize), glm::vec4(kRoundedBorder), [](glm::vec2 p) {
    const glm::vec2 half(kShapeSize * 0.5f);
    // Folds the point into one quadrant and measures from the corner arc's centre, 48 - 40 = 8
    // texels out from the middle. The texel at (0.5, 0.5) gives q = (39.5, 39.5), length 55.9,
    // distance 15.9, so it stays empty.
    const glm::vec2 q = glm::abs(p - half) - (half - kCornerRadius);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - kCornerRadius;
  });
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::Circle() {
  static const auto sprite = BakeShape("builtin:circle", glm::ivec2(kShapeSize), glm::vec4(0.0f), [](glm::vec2 p) {
    return glm::length(p - glm::vec2(kShapeSize * 0.5f)) - kShapeSize * 0.5f;
  });
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
  if (path == "builtin:white") return White();
  if (path == "builtin:rounded") return RoundedRect();
  if (path == "builtin:circle") return Circle();
  // The transparent comparator lets find take the string_view without building a string.
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;

  std::shared_ptr<const Sprite> sprite;
  const Resources* resources = Resources::TryCurrent();
  const std::string file = (resources ? resources->ResourcesPath() + "/" : std::string()) + std::string(path) + ".png";
  // The error_code overload keeps a failed lookup from throwing; it then counts as not found.
  std::error_code ignored;
  // An unknown "builtin:" name skips the disk and goes straight to the error branch.
  if (path.rfind("builtin:", 0) != 0 && std::filesystem::is_regular_file(file, ignored)) {
    // Texture::Load reports an unreadable file itself and hands back its magenta stand-in.
    const std::shared_ptr<engine::Texture> image = engine::Texture::Load(file);
    auto texture = std::make_shared<UiTexture>(std::string(path), image->Size(), UiTextureFormat::Rgba8, image->Pixels());
    sprite = std::make_shared<Sprite>(std::string(path), std::move(texture), UiRect{glm::vec2(0.0f), glm::vec2(1.0f)},
                                      glm::vec2(image->Size()), glm::vec4(0.0f));
  } else {
    LogError("Sprite '" + std::string(path) + "' not found (" + file + "); drawing it white");
    sprite = White();
  }
  // Misses are stored too, which limits the error to one per path; a file added later is not
  // picked up while the process runs.
  cache.emplace(std::string(path), sprite);
  return sprite;
}

}  // namespace engine
