/*
 * Checks the camera's mapping between screen pixels, world points and rays, then which camera
 * counts as the main one. The first test sends pixels out to the world and back under several
 * poses, viewports and projections, which shows the two directions agree. The second pins the
 * mapping to screen positions worked out by hand, since a round trip alone would miss an error
 * made the same way both ways. Each test builds its own TestWorld.
 */
#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "support/test_world.h"

namespace {

TEST(RenderCamera, ScreenPointsAndRaysRoundTrip) {
  struct Case {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;  // degrees
    glm::vec4 rect;
    glm::ivec2 target;
  };
  const Case cases[] = {
      {"portrait perspective", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {720, 1280}},
      {"looking down at the runner", false, {0, 8, -6}, {50, 0, 0}, {0, 0, 1, 1}, {720, 1280}},
      {"turned and rolled", false, {3, 2, 1}, {10, 120, 15}, {0, 0, 1, 1}, {1280, 720}},
      {"lower half viewport", false, {0, 1, -5}, {0, 0, 0}, {0, 0.5f, 1, 0.5f}, {720, 1280}},
      {"orthographic", true, {0, 10, 0}, {90, 0, 0}, {0, 0, 1, 1}, {720, 1280}},
      {"orthographic inset", true, {2, 0, -3}, {0, 30, 0}, {0.25f, 0.25f, 0.5f, 0.5f}, {800, 600}},
  };
  const glm::vec3 screens[] = {{360, 640, 5}, {0, 0, 1}, {719, 1279, 40}, {100, 900, 0.5f}, {500, 20, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    auto& object = world.GetWorld().CreateObject("Camera");
    object.GetTransform().SetPosition(c.position);
    object.GetTransform().SetEulerAngles(c.euler);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographic(c.orthographic);
    camera.SetRect(c.rect);
    camera.SetTargetSize(c.target);
    // The sample depths, 0.5 to 40, lie between these planes, and the near value of 0.1 is what
    // the ray origin is compared with below.
    camera.SetClipPlanes(0.1f, 100.0f);
    const glm::vec4 pixels = camera.PixelRect();
    // z is depth along the view axis, not distance from the camera. The x and y values are wrapped
    // into the viewport: for the orthographic inset, a quarter in and half the size of 800 by 600,
    // 640 becomes 150 + (640 mod 300) = 190.
    for (glm::vec3 screen : screens) {
      // Keep the point inside this case's viewport.
      screen.x = pixels.x + std::fmod(screen.x, pixels.z);
      screen.y = pixels.y + std::fmod(screen.y, pixels.w);
      const glm::vec3 world = camera.ScreenToWorldPoint(screen);
      const glm::vec3 back = camera.WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 0.05f);
      EXPECT_NEAR(back.y, screen.y, 0.05f);
      // The tolerance grows with depth, 0.04 at depth 40, and stays at 0.001 for depths under 1.
      EXPECT_NEAR(back.z, screen.z, 1e-3f * std::max(1.0f, screen.z));

      const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      // The world point lies on the ray.
      const glm::vec3 offset = world - ray.origin;
      // Taking away the part of the offset along the ray leaves its perpendicular distance. This
      // needs the unit direction checked above.
      EXPECT_LT(glm::length(offset - ray.direction * glm::dot(offset, ray.direction)), 1e-3f * std::max(1.0f, screen.z));
      // The ray starts on the near plane.
      EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, 0.1f, 1e-4f);
    }
  }
}

TEST(RenderCamera, ProjectsKnownPoints) {
  testing_support::TestWorld world;
  auto& camera = world.GetWorld().CreateObject("Camera").AddComponent<engine::Camera>();
  // The tangent of half of 90 degrees is 1, so at depth 10 the view reaches 10 units each way. On
  // an 800 pixel square, x = 10 lands at 400 + 400 = 800.
  camera.SetFieldOfView(90.0f);
  camera.SetTargetSize({800, 800});
  struct Case {
    const char* name;
    glm::vec3 world;
    glm::vec3 screen;
  };
  // Left-handed, looking along +Z: +X is screen right, +Y is screen up (smaller y pixels).
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, {400, 400, 10}},
      {"right edge at 45 degrees", {10, 0, 10}, {800, 400, 10}},
      {"top edge", {0, 10, 10}, {400, 0, 10}},
      {"behind", {0, 0, -3}, {400, 400, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 s = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.01f);
    EXPECT_NEAR(s.y, c.screen.y, 0.01f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
  }
}

TEST(RenderCamera, MainIsTheMarkedOneElseTheFirstDrawn) {
  testing_support::TestWorld world;
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  auto& late = world.GetWorld().CreateObject("Late").AddComponent<engine::Camera>();
  late.SetDepth(5);
  auto& early = world.GetWorld().CreateObject("Early").AddComponent<engine::Camera>();
  early.SetDepth(-1);
  // Early was created second but has the lower depth, so depth decides and not creation order.
  EXPECT_EQ(engine::Camera::Main(), &early);
  late.SetMain(true);
  EXPECT_EQ(engine::Camera::Main(), &late);
  // Late is still marked as main here; being disabled is enough to pass it over.
  late.SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), &early);
}

}  // namespace
