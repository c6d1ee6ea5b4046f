/*
 * Runs an enemy's sight against boxes placed in the physics world and checks what it reports and
 * draws. Build makes the enemy with its sight rig and records each vision switch; Body then adds
 * boxes on chosen layers, and a few steps let the rays run. The tests read the seen flag, the
 * switch list, the fan mesh, the cone's colour and the marker objects. Colour and marker tests
 * raise the targeting event themselves and need no player.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/utils/layer_names.h"
#include "engine/render/mesh_renderer.h"
#include "movement_fixture.h"
#include "support/log_capture.h"

namespace {

using movement_testing::AddSight;
using movement_testing::EnemyRig;
using movement_testing::MakeEnemy;
using movement_testing::MovementTest;
using movement_testing::SightRig;
using movement_testing::SightSettings;

// An enemy at the origin looking along +z with a 90 degree, 10 metre cone.
class VisionConeTest : public MovementTest {
 protected:
  // Replaces the enemy and the sight but leaves the switches list as it is, so a test that builds
  // more than once has to clear it where it reads it.
  void Build(const SightSettings& settings = {}) {
    enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 0.0f);
    sight = AddSight(World().GetWorld(), enemy, settings);
    sight.vision->OnSwitchPlayerVision.Add([this](bool seen) { switches.push_back(seen); });
  }
  // The box is one metre deep around its position, so its near face lies half a metre closer to
  // the enemy than the position says.
  engine::SceneObject& Body(const std::string& name, glm::vec3 position, std::string_view layer) {
    engine::SceneObject& o = Wall(name, position, {1.0f, 2.0f, 1.0f});
    o.SetLayer(engine::Layers::NameToLayer(layer));
    return o;
  }
  const engine::Mesh& Fan() const { return *sight.cone->GetComponent<engine::MeshRenderer>()->GetMesh(); }
  // The fan point of the ray straight ahead (the middle one), in the cone's space.
  glm::vec3 AheadPoint() const { return Fan().GetData().positions[1 + sight.vision->Angles().size() / 2]; }

  EnemyRig enemy;
  SightRig sight;
  std::vector<bool> switches;
};

TEST_F(VisionConeTest, APlayerInRangeIsSeenOnceAndLeavingTheConeIsReported) {
  Build();
  // About 9.5 degrees off the axis and 6.1 metres away, well within the 45 degrees to either side
  // and the 10 metre range.
  engine::SceneObject& player = Body("Player", {1.0f, 0.5f, 6.0f}, LayerNames::PlayerCharacter);
  Step(3);
  EXPECT_TRUE(sight.vision->IsCollidePlayer());
  // Three steps give one entry: the event marks a change, not each frame in which the player is
  // seen.
  EXPECT_EQ(switches, (std::vector<bool>{true}));
  player.GetTransform().SetPosition({0.0f, 0.5f, -6.0f});  // behind the enemy
  Step(3);
  EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

TEST_F(VisionConeTest, WhatBlocksARayHidesThePlayerAndCutsTheFanShort) {
  struct Case {
    const char* name;
    std::string_view blockLayer;
    bool seen;
  };
  const Case cases[] = {
      {"a wall hides the player", LayerNames::Default, false},
      {"the player's ragdoll counts as the player", LayerNames::PlayerRagdoll, true},
      {"the player's body is the player", LayerNames::PlayerCharacter, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh world, or the boxes of the case before would still stand in
    // the rays.
    Fresh();
    switches.clear();
    Build();
    Body("Player", {0.0f, 0.5f, 8.0f}, LayerNames::PlayerCharacter);
    // Centred at z 4, the box has its near face at 3.5, the length the ahead ray is cut to when
    // the layer is not one of the player's.
    Body("Between", {0.0f, 0.5f, 4.0f}, c.blockLayer);
    Step(3);
    EXPECT_EQ(sight.vision->IsCollidePlayer(), c.seen);
    // The ahead ray stops at the wall's near face; a ray reaching the player keeps the full range.
    EXPECT_NEAR(AheadPoint().z, c.seen ? 10.0f : 3.5f, 1e-2f);
  }
}

TEST_F(VisionConeTest, RaysIgnoreLayersOutsideTheMaskAndTriggerVolumes) {
  SightSettings settings;
  // The mask holds the player's layer alone, so the box on the default layer in front of the
  // player must not stop the ray.
  settings.mask = engine::Layers::Bit(engine::Layers::NameToLayer(LayerNames::PlayerCharacter));
  Build(settings);
  Body("Player", {0.0f, 0.5f, 8.0f}, LayerNames::PlayerCharacter);
  Body("Glass", {0.0f, 0.5f, 4.0f}, LayerNames::Default);
  Step(3);
  EXPECT_TRUE(sight.vision->IsCollidePlayer());

  Fresh();
  Build();
  Body("Player", {0.0f, 0.5f, 8.0f}, LayerNames::PlayerCharacter);
  // The volume stands between the enemy and the player on the ray's way; as a trigger it must not
  // count as a hit.
  Wall("Volume", {0.0f, 0.5f, 6.0f}, {3, 3, 1}).GetComponent<engine::BoxCollider>()->SetTrigger(true);
  Step(3);
  EXPECT_TRUE(sight.vision->IsCollidePlayer());
}

TEST_F(VisionConeTest, TheFanFollowsTheEnemyAndRebuildsOnlyEachRefreshPeriod) {
  SightSettings settings;
  settings.refreshRate = 0.1f;
  Build(settings);
  Step();
  const engine::Mesh& fan = Fan();
  const std::vector<uint32_t> triangles = fan.GetData().indices;
  // 61 rays and the shared point at the enemy make 62 vertices; each pair of neighbouring rays
  // spans one triangle, which gives 60.
  EXPECT_EQ(fan.VertexCount(), 62u);
  EXPECT_EQ(fan.TriangleCount(), 60u);

  // The mesh version serves as a count of rebuilds: 60 frames at one rebuild in seven is about
  // 8.6, so 8 or 9 depending on where the timer stood.
  const uint64_t before = fan.Version();
  Step(60);
  // One second at 0.1 s: the timer has to pass the period, so every seventh frame.
  EXPECT_GE(fan.Version() - before, 8u);
  EXPECT_LE(fan.Version() - before, 9u);
  // The triangles depend on the number of rays alone, so rebuilding may move the points but must
  // leave the indices as they were.
  EXPECT_EQ(fan.GetData().indices, triangles);

  // A quarter turn about the vertical takes forward from +z to +x, and one frame has to be enough
  // for the cone to follow.
  enemy.controlPoint->GetTransform().SetRotation(yaw_angles::AboutVertical(90.0f));
  Step();
  const glm::vec3 forward = sight.cone->GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
  EXPECT_NEAR(sight.cone->GetTransform().Position().y, 0.5f, 1e-3f);
}

TEST_F(VisionConeTest, TheConeTurnsToTheAttackColourWhileTargeting) {
  Build();
  Step();
  engine::MeshRenderer& renderer = *sight.cone->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(renderer.GetMaterial());
  EXPECT_TRUE(renderer.GetMaterial()->IsTransparent());
  const glm::vec4 patrol(0.0f, 1.0f, 0.0f, 0.4f);
  const glm::vec4 attack(1.0f, 0.0f, 0.0f, 0.4f);
  EXPECT_EQ(sight.vision->CurrentColor(), patrol);
  // Initialize comes before the first event: from here until Dispose the colour has to follow the
  // targeting switch.
  sight.vision->Initialize();
  sight.damage->OnSwitchTargeting.Invoke(true);
  EXPECT_EQ(sight.vision->CurrentColor(), attack);
  sight.damage->OnSwitchTargeting.Invoke(false);
  EXPECT_EQ(sight.vision->CurrentColor(), patrol);

  sight.vision->Dispose();
  EXPECT_FALSE(sight.cone->ActiveSelf());
  // The event is raised again after Dispose; a listener left behind would turn the colour to
  // attack.
  sight.damage->OnSwitchTargeting.Invoke(true);
  EXPECT_EQ(sight.vision->CurrentColor(), patrol);
}

TEST_F(VisionConeTest, MarkersShowTargetingAndLookingAround) {
  Build();
  InitializeEnemy(enemy, &sight);
  EXPECT_FALSE(sight.alert->ActiveSelf());
  EXPECT_FALSE(sight.find->ActiveSelf());
  sight.damage->OnSwitchTargeting.Invoke(true);
  EXPECT_TRUE(sight.alert->ActiveSelf());
  // Alert and find are driven apart: alert by the targeting event, find by the movement's looking
  // around.
  enemy.movement->LookAround(true);
  EXPECT_TRUE(sight.find->ActiveSelf());
  enemy.movement->LookAround(false);
  EXPECT_FALSE(sight.find->ActiveSelf());
  sight.controller->Dispose();
  EXPECT_FALSE(sight.alert->ActiveSelf());
  sight.damage->OnSwitchTargeting.Invoke(true);
  EXPECT_FALSE(sight.alert->ActiveSelf());
}

TEST_F(VisionConeTest, BadAuthoredPrecisionAndRefreshAreClampedWithOneWarning) {
  SightSettings settings;
  settings.precision = 0;
  settings.refreshRate = -1.0f;
  // The capture has to exist before Build, or a warning given while the sight is set up would be
  // missed.
  testing_support::ScopedLogCapture log;
  Build(settings);
  Step(2);
  EXPECT_EQ(log.Warnings(), 1);
  // Precision 0 counts as 1, and the step is then half the view: -45, 0 and 45 degrees, three
  // rays. Two bad values still give a single warning.
  EXPECT_EQ(sight.vision->Angles().size(), 3u);
}

}  // namespace
