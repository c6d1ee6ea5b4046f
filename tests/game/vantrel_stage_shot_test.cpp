// A picture of the throwing stage as the player sees it: the thrower from
// behind, the enemies walking at it, a marker over each of them, an arrow on
// the edge for those beyond the screen's border, and the kills counter.
// The picture is taken twice with time stopped, with and without the markers,
// so each marker is told from the red enemy under it by what it adds.
// Set CUTLINE_RENDER_SHOTS to a folder and run under a display (xvfb-run) to
// get vantrel_stage.png; otherwise it is skipped.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "characters/character_base.h"
#include "core/time_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "levels/level_targets_controller.h"
#include "support/gl_shot_stage.h"
#include "support/picture.h"
#include "ui/hud/character_target_ui_element.h"
#include "ui/hud/characters_targets_ui_controller.h"
#include "vantrel_stage_world.h"

namespace {

constexpr glm::ivec2 kWindow{720, 1280};

using testing_support::Picture;

// The share of the pixels within `radius` of a point that pass the test.
float Share(const Picture& picture, glm::vec2 at, int radius, const std::function<bool(int x, int y)>& test) {
  const glm::ivec2 centre(at);
  return picture.ShareWhere(centre - radius, centre + radius, test);
}

bool IsRed(glm::ivec3 c) { return c.r > 180 && c.g < 120 && c.b < 110; }
bool IsBlue(glm::ivec3 c) { return c.b > 150 && c.b > c.r + 80; }
bool IsWhite(glm::ivec3 c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool Differs(glm::ivec3 a, glm::ivec3 b) {
  const glm::ivec3 d = glm::abs(a - b);
  return d.r + d.g + d.b > 60;
}

class VantrelStageShot : public vantrel_testing::VantrelStageTest {
 protected:
  void SetUp() override {
    if (!shot_.Skip().empty()) GTEST_SKIP() << shot_.Skip();
    VantrelStageTest::SetUp();
  }

  engine::Camera& LevelCamera() { return *Level().CameraController()->CurrentCamera(); }
  std::vector<CharacterTargetUiElement*> Markers() {
    return StageScreen()->GetSceneObject().GetComponent<CharactersTargetsUiController>()->Markers();
  }
  static engine::SceneObject* Part(CharacterTargetUiElement& marker, const std::string& name) {
    for (engine::RectTransform* rect : marker.GetSceneObject().GetComponentsInChildren<engine::RectTransform>(true)) {
      if (rect->GetSceneObject().Name() == name) return &rect->GetSceneObject();
    }
    return nullptr;
  }
  std::optional<glm::vec2> Visible(engine::SceneObject* object) {
    if (object == nullptr || !object->ActiveInHierarchy()) return std::nullopt;
    return ui.world.GetUi().CenterOf(*object);
  }
  glm::vec2 OnScreen(glm::vec3 world) { return glm::vec2(LevelCamera().WorldToScreenPoint(world)); }
  // Moves a stage enemy out beyond the left edge of the picture, as far ahead as it stood.
  void SendBeyondTheLeftEdge(CharacterBase& enemy) {
    const float depth = LevelCamera().WorldToScreenPoint(enemy.CenterPoint()->Position()).z;
    glm::vec3 there = LevelCamera().ScreenToWorldPoint(glm::vec3(-kWindow.x * 0.6f, kWindow.y * 0.6f, depth));
    there.y = enemy.GetTransform().Position().y;
    enemy.GetTransform().SetPosition(there);
  }
  Picture Shoot(const std::string& name) {
    std::string why;
    EXPECT_TRUE(shot_.Save(name, why)) << why;
    return testing_support::LoadPicture(std::string(std::getenv("CUTLINE_RENDER_SHOTS")) + "/" + name);
  }

  testing_support::GlShotStage shot_{ui.world, kWindow, true};
};

TEST_F(VantrelStageShot, TheThrowerFacesTheWalkingEnemiesWithAMarkerOverEach) {
  std::vector<CharacterBase*> enemies = Level().TargetsController()->CurrentTargetCharacters();
  ASSERT_EQ(enemies.size(), static_cast<size_t>(vantrel_testing::kStageEnemies));
  CharacterBase& farLeft = *enemies.back();
  SendBeyondTheLeftEdge(farLeft);
  ui.world.Step(30);  // they walk on, the markers ease onto them
  TimeManager::Instance().SetTimeScaleImmediate(0.0f);
  ui.world.Step(40);  // time stands; the markers settle where the enemies stand

  const Picture marked = Shoot("vantrel_stage.png");
  ASSERT_EQ(marked.width, kWindow.x);
  ASSERT_EQ(marked.height, kWindow.y);
  struct Seen {
    CharacterBase* enemy;
    std::optional<glm::vec2> ring;
    std::optional<glm::vec2> arrow;
    bool offscreen;
  };
  std::vector<Seen> seen;
  for (CharacterTargetUiElement* marker : Markers()) {
    seen.push_back({marker->Character(), Visible(Part(*marker, "Ring")), Visible(Part(*marker, "Arrow")), marker->IsOffscreen()});
  }
  engine::SceneObject& targetsRoot = *ui.Find("VantrelScreen/Targets");
  targetsRoot.SetActive(false);
  ui.world.Step();
  const Picture bare = Shoot("vantrel_stage_bare.png");
  targetsRoot.SetActive(true);

  // The thrower, in the player's colour, at the bottom of the picture.
  const glm::vec2 thrower = OnScreen(Thrower().GetTransform().Position() + glm::vec3(0, 1.2f, 0));
  EXPECT_GT(thrower.y, kWindow.y * 0.7f);
  EXPECT_GT(Share(bare, thrower, 30, [&](int x, int y) { return IsBlue(bare.At(x, y)); }), 0.3f);

  ASSERT_EQ(seen.size(), enemies.size());
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.enemy->GetSceneObject().Name());
    ASSERT_TRUE(s.ring.has_value()) << "every enemy this far off carries a marker";
    const glm::vec2 ring = *s.ring;
    // The marker adds its red ring with white ticks where it stands.
    EXPECT_GT(Share(marked, ring, 40, [&](int x, int y) { return Differs(marked.At(x, y), bare.At(x, y)); }), 0.15f);
    EXPECT_GT(Share(marked, ring, 40, [&](int x, int y) { return IsRed(marked.At(x, y)); }), 0.15f);
    EXPECT_GT(Share(marked, ring, 40, [&](int x, int y) { return IsWhite(marked.At(x, y)) && !IsWhite(bare.At(x, y)); }),
              0.005f);
    if (s.offscreen) {
      // Pinned inside the border on the side of the enemy, its arrow pointing out at it.
      ASSERT_TRUE(s.arrow.has_value()) << "an enemy beyond the border gets an arrow";
      const glm::vec2 body = OnScreen(s.enemy->CenterPoint()->Position());
      EXPECT_GT(glm::dot(*s.arrow - ring, body - ring), 0.0f) << "the arrow points at the enemy";
      EXPECT_GT(Share(marked, *s.arrow, 12, [&](int x, int y) { return IsRed(marked.At(x, y)); }), 0.3f);
      EXPECT_GT(Share(marked, *s.arrow, 12, [&](int x, int y) { return Differs(marked.At(x, y), bare.At(x, y)); }), 0.2f);
      continue;
    }
    // An enemy in view: the marker sits on it, and its red body is there without the marker.
    const glm::vec2 body = OnScreen(s.enemy->CenterPoint()->Position());
    EXPECT_LT(glm::distance(ring, body), 30.0f);
    EXPECT_GT(Share(bare, body, 14, [&](int x, int y) { return IsRed(bare.At(x, y)); }), 0.2f);
    EXPECT_FALSE(s.arrow.has_value()) << "no arrow for an enemy in view";
  }
  const auto pinned = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.enemy == &farLeft; });
  ASSERT_NE(pinned, seen.end());
  EXPECT_TRUE(pinned->offscreen);
  EXPECT_LT(pinned->ring->x, kWindow.x * 0.2f) << "pinned to the left edge";

  // The counter's pill at the top, its label white on dark.
  const std::optional<glm::vec2> counter = Visible(ui.Find("VantrelScreen/SafeArea/EnemiesLeft/Count"));
  ASSERT_TRUE(counter.has_value());
  EXPECT_LT(counter->y, kWindow.y * 0.15f);
  EXPECT_GT(Share(marked, *counter, 30, [&](int x, int y) { return IsWhite(marked.At(x, y)); }), 0.08f);
}

}  // namespace
