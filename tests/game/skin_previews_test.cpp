// The shop's skin pictures: the committed files are what the previews tool
// draws, every skin names its own picture and the locked one, both load as the
// game's sprites without a word in the log, and a picture shows the skin's
// colours on the figure with clear space around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/mesh_asset.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "meta/rewards/default_skin_reward.h"
#include "preview_files.h"
#include "preview_painter.h"
#include "raster.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using testing_support::ScopedLogCapture;
using testing_support::TestWorld;

std::string PngFile(const std::string& resourcePath) { return TestWorld::AssetsDir() + "/Resources/" + resourcePath + ".png"; }

const previews::PreviewSet& Previews() {
  static const previews::PreviewSet set = [] {
    previews::PreviewSet made;
    std::string why;
    EXPECT_TRUE(previews::MakePreviews(TestWorld::AssetsDir(), made, why)) << why;
    return made;
  }();
  return set;
}

struct Picture {
  glm::ivec2 size{0};
  std::vector<uint8_t> rgba;
  glm::ivec4 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

Picture Load(const std::string& resourcePath) {
  const auto texture = engine::Texture::Load(PngFile(resourcePath));
  return {texture->Size(), texture->Pixels()};
}

// The colour of the skin's torso: the largest box on the chest bone.
glm::vec3 TorsoColour(const engine::MeshAsset& mesh) {
  glm::vec3 colour(0.0f);
  float largest = 0.0f;
  for (const engine::MeshPart& part : mesh.parts) {
    const float volume = part.size.x * part.size.y * part.size.z;
    if (part.shape == engine::MeshShape::Box && part.bone == "Chest" && volume > largest) {
      largest = volume;
      colour = glm::vec3(part.colour);
    }
  }
  return colour;
}

// Opaque pixels of the same hue as `colour`, whatever the light on them.
int PixelsOfHue(const Picture& picture, glm::vec3 colour) {
  const glm::vec3 hue = colour / std::max({colour.r, colour.g, colour.b});
  int count = 0;
  for (int y = 0; y < picture.size.y; ++y) {
    for (int x = 0; x < picture.size.x; ++x) {
      const glm::ivec4 p = picture.At(x, y);
      const glm::vec3 rgb(p.r, p.g, p.b);
      const float top = std::max({rgb.r, rgb.g, rgb.b});
      if (p.a == 255 && top > 0.0f && glm::length(rgb / top - hue) < 0.08f) ++count;
    }
  }
  return count;
}

// A square of two triangles whose shared diagonal runs through pixel centres:
// every centre inside is covered whatever the winding, none outside, and the
// nearer triangle wins whichever is drawn first.
TEST(SkinPreviewsTest, TheRasterCoversSharedEdgesWithoutGapsAndKeepsTheNearest) {
  const glm::vec4 far(1, 0, 0, 1), near(0, 1, 0, 1);
  for (const bool nearFirst : {false, true}) {
    SCOPED_TRACE(nearFirst);
    previews::Raster raster(12, 12);
    const glm::vec3 a(2.2f, 2.2f, 5), b(9.8f, 2.2f, 5), c(9.8f, 9.8f, 5), d(2.2f, 9.8f, 5);
    const auto drawFar = [&] {
      raster.Fill({a, b, c}, far);
      raster.Fill({a, d, c}, far);  // the other winding
    };
    const auto drawNear = [&] { raster.Fill({glm::vec3(0, 0, 1), glm::vec3(11.8f, 0, 1), glm::vec3(0, 11.8f, 1)}, near); };
    if (nearFirst) drawNear();
    drawFar();
    if (!nearFirst) drawNear();
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        const bool inSquare = x >= 2 && x <= 9 && y >= 2 && y <= 9;
        const bool inNear = x + y <= 10;  // centres inside the near triangle's long edge
        const glm::vec4 expected = inNear ? near : inSquare ? far : glm::vec4(0.0f);
        EXPECT_EQ(raster.At(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(SkinPreviewsTest, CommittedPicturesAreWhatTheToolDraws) {
  ASSERT_FALSE(Previews().files.empty());
  for (const auto& [path, bytes] : Previews().files) {
    SCOPED_TRACE(path);
    std::ifstream in(PngFile(path), std::ios::binary);
    ASSERT_TRUE(in) << "run cutline-skin-previews on the assets folder";
    const std::vector<uint8_t> committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(committed == bytes) << "stale: run cutline-skin-previews on the assets folder";
  }
}

TEST(SkinPreviewsTest, EverySkinShowsItsOwnPicturesAndTheyLoadCleanly) {
  TestWorld world;
  std::set<std::string> pictures;
  for (const auto& [name, expected] : Previews().skins) {
    SCOPED_TRACE(name);
    const auto skin = world.GetResources().Load<DefaultSkinReward>("Data/Skins/" + name);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->Icon(), expected.sprite);
    EXPECT_EQ(skin->InactiveSprite(), expected.inactiveSprite);
    EXPECT_TRUE(pictures.insert(skin->Icon()).second) << "two skins share a picture";
    ScopedLogCapture log;
    for (const std::string& path : {skin->Icon(), skin->InactiveSprite()}) {
      const auto sprite = engine::Sprite::Load(path);
      EXPECT_EQ(sprite->Name(), path);
      EXPECT_EQ(sprite->Size(), glm::vec2(previews::kPreviewSize));
    }
    EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().text;
  }
  // Every picture differs from every other: each skin is told apart in the shop.
  std::set<std::vector<uint8_t>> distinct;
  for (const std::string& path : pictures) distinct.insert(Previews().files.at(path));
  EXPECT_EQ(distinct.size(), pictures.size());
}

TEST(SkinPreviewsTest, APictureShowsTheSkinsColoursOnTheFigureAndNothingAroundIt) {
  TestWorld world;
  for (const std::string name : {"Classic", "Crimson", "Forest", "Neon", "Straw"}) {
    SCOPED_TRACE(name);
    const auto skin = world.GetResources().Load<DefaultSkinReward>("Data/Skins/" + name);
    ASSERT_TRUE(skin && skin->SkinInfo());
    const auto* look = dynamic_cast<const RendererSkinInfo*>(skin->SkinInfo());
    ASSERT_TRUE(look && !look->SkinElements.empty() && look->SkinElements[0].Mesh);
    const glm::vec3 torso = TorsoColour(*look->SkinElements[0].Mesh);

    const Picture picture = Load(skin->Icon());
    ASSERT_EQ(picture.size, glm::ivec2(previews::kPreviewSize));
    int covered = 0;
    for (int y = 0; y < picture.size.y; ++y) {
      for (int x = 0; x < picture.size.x; ++x) {
        const int alpha = picture.At(x, y).a;
        covered += alpha > 0;
        // The figure stands in the middle: the sides are clear.
        if (x < picture.size.x / 5 || x >= picture.size.x * 4 / 5) {
          EXPECT_EQ(alpha, 0) << x << "," << y;
        }
      }
    }
    EXPECT_GT(covered, picture.size.x * picture.size.y / 12);
    EXPECT_LT(covered, picture.size.x * picture.size.y / 3);
    EXPECT_GT(PixelsOfHue(picture, torso), 300) << "the torso's colour";
    // The locked picture keeps the outline but not the colours.
    EXPECT_LT(PixelsOfHue(Load(skin->InactiveSprite()), torso), 20);
  }
}

}  // namespace
