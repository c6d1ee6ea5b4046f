// The flying blade's trail at the speeds the stage gives it: a streak at full
// speed and still a ribbon in slow motion, where the blade moves less in a
// frame than the trail's spacing of points.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/render/trail_renderer.h"
#include "support/test_world.h"

namespace {

TEST(FlightSlicerTrail, TheBladeLeavesARibbonAtFullSpeedAndInSlowMotion) {
  // The blade's 24 m/s at 60 frames a second, at the stage's time scales.
  struct Case {
    const char* name;
    float timeScale;
    float metresPerFrame;
  };
  for (const Case c : {Case{"full speed", 1.0f, 0.4f}, Case{"slow motion", 0.05f, 0.02f}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    engine::SceneObject& blade = engine::Instantiate(*world.GetResources().LoadTemplate("Prefabs/Stages/FlightSlicerBlade"));
    engine::Transform* trailObject = blade.GetTransform().Find("Trail");
    ASSERT_NE(trailObject, nullptr);
    trailObject->GetSceneObject().SetActive(true);
    auto* trail = trailObject->GetSceneObject().GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    world.GetTime().SetTimeScale(c.timeScale);
    world.Step();
    for (int frame = 1; frame <= 30; ++frame) {
      blade.GetTransform().SetPosition({0.0f, 1.0f, c.metresPerFrame * static_cast<float>(frame)});
      world.Step();
    }
    // Points live a fixed time; in that time the blade covers at least this many spacings.
    const float lifeFrames = trail->Time() / c.timeScale * 60.0f;
    const float covered = std::min(30.0f, lifeFrames) * c.metresPerFrame;
    EXPECT_GE(static_cast<float>(trail->PointCount()), covered / std::max(trail->MinVertexDistance(), c.metresPerFrame) - 1.0f)
        << "points dropped behind a blade moving " << c.metresPerFrame << " m a frame";
    EXPECT_GE(trail->PointCount(), 3u);
  }
}

}  // namespace
