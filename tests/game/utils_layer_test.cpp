/*
 * Covers the lookup between layer names and indices, the bit masks built from them, and two
 * helpers that act on scene objects: one spreads a layer down a hierarchy, the other drops a
 * transform onto the ground found by a ray. Layer indices run from 0 to 31, one per bit of a mask.
 * Bad input is reported through the log and a neutral result instead of an exception, so the tests
 * count captured errors next to the return values.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/utils/layer_names.h"
#include "core/utils/layer_utills.h"
#include "engine/physics/physics.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// Nothing is registered here, so the names must already be in place when the test starts. GetLayer
// is overloaded: a name gives an index and an index gives the name back, and the loop checks the
// round trip.
TEST(LayerUtillsTest, GameLayersAreNamedBeforeMain) {
  for (std::string_view name : {LayerNames::Default, LayerNames::EnemyRagdoll, LayerNames::PlayerRagdoll,
                                LayerNames::PlayerCharacter, LayerNames::EnemyCharacter}) {
    SCOPED_TRACE(std::string(name));
    const int layer = LayerUtills::GetLayer(name);
    ASSERT_GE(layer, 0);
    EXPECT_EQ(LayerUtills::GetLayer(layer), name);
  }
  EXPECT_EQ(LayerUtills::GetLayer(LayerNames::Default), 0);
}

TEST(LayerUtillsTest, UnknownNamesAndIndicesAreReported) {
  struct Case {
    const char* name;
    std::string layerName;
  };
  const Case cases[] = {{"unknown", "Water"}, {"other case", "default"}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture per case starts the count at zero; the name lookup and the mask lookup
    // together account for the two errors.
    testing_support::ScopedLogCapture capture;
    EXPECT_EQ(LayerUtills::GetLayer(c.layerName), -1);
    EXPECT_EQ(LayerUtills::GetLayerMask(c.layerName), 0u);
    EXPECT_EQ(capture.Errors(), 2);
  }
  testing_support::ScopedLogCapture capture;
  EXPECT_EQ(LayerUtills::GetLayer(32), "");
  EXPECT_EQ(LayerUtills::GetLayer(-1), "");
  EXPECT_EQ(capture.Errors(), 2);
  // Index 31 is in range but has no name, so the error count must stay at the 2 left by indices 32
  // and -1.
  EXPECT_EQ(LayerUtills::GetLayer(31), "") << "an unnamed layer is not an error";
  EXPECT_EQ(capture.Errors(), 2);
}

TEST(LayerUtillsTest, MasksAndContains) {
  const int enemy = LayerUtills::GetLayer(LayerNames::EnemyCharacter);
  const int player = LayerUtills::GetLayer(LayerNames::PlayerCharacter);
  EXPECT_EQ(LayerUtills::GetLayerMask(LayerNames::EnemyCharacter), 1u << enemy);
  EXPECT_EQ(LayerUtills::GetLayerMask({LayerNames::EnemyCharacter, LayerNames::PlayerCharacter, LayerNames::Default}),
            (1u << enemy) | (1u << player) | 1u);

  struct Case {
    const char* name;
    engine::LayerMask mask;
    int layer;
    bool expected;
  };
  // Layer 40 lies outside the 32 bits and contributes no bit, so even an empty mask counts as
  // containing it. Callers that need a real layer must check the range themselves.
  const Case cases[] = {
      {"in a mask of two", (1u << 3) | (1u << 5), 5, true},
      {"not in a mask of one", 1u << 3, 5, false},
      {"empty mask", 0u, 0, false},
      {"top layer", 1u << 31, 31, true},
      {"index outside adds nothing", 0u, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayerUtills::Contains(c.mask, c.layer), c.expected);
  }
}

TEST(LayerUtillsTest, SetLayerRecursivelyReachesInactiveDescendants) {
  testing_support::TestWorld world;
  engine::World& w = world.GetWorld();
  engine::SceneObject& root = w.CreateObject("Root");
  engine::SceneObject& hidden = w.CreateObject("Hidden", &root.GetTransform());
  // The inactive object sits between root and Deep, so the walk has to pass through it to reach
  // the active one below.
  hidden.SetActive(false);
  engine::SceneObject& deep = w.CreateObject("Deep", &hidden.GetTransform());
  engine::SceneObject& outsider = w.CreateObject("Outsider");

  LayerUtills::SetLayerRecursively(root, 9);
  EXPECT_EQ(root.Layer(), 9);
  EXPECT_EQ(hidden.Layer(), 9);
  EXPECT_EQ(deep.Layer(), 9);
  EXPECT_EQ(outsider.Layer(), 0);

  testing_support::ScopedLogCapture capture;
  // An index out of range is refused with a single error for the whole hierarchy, and the layers
  // set before stay as they were.
  LayerUtills::SetLayerRecursively(root, 32);
  EXPECT_EQ(capture.Errors(), 1);
  EXPECT_EQ(deep.Layer(), 9);
}

TEST(LayerUtillsTest, LocateToNearestLayerStandsOnWhatIsBelow) {
  testing_support::TestWorld world;
  engine::World& w = world.GetWorld();
  engine::SceneObject& ground = w.CreateObject("Ground");
  ground.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});  // top face at y = 0.5
  engine::SceneObject& deepGround = w.CreateObject("DeepGround");
  deepGround.GetTransform().SetPosition({30, -150, 0});
  // The top face here is at y = -149.5. A ray for the point at y = -40 starts at -39 and would
  // need to travel 110.5 units, which is beyond its reach.
  deepGround.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
  const engine::LayerMask groundMask = engine::Layers::Bit(0);

  struct Case {
    const char* name;
    glm::vec3 point;
    engine::LayerMask mask;
    glm::vec3 expected;
  };
  // This position matches none of the target points, so a walker still standing here proves that a
  // miss leaves the transform alone.
  const glm::vec3 start{7, 7, 7};
  // A hit keeps x and z of the point and puts y 0.1 above the surface: 0.5 + 0.1 = 0.6. In the
  // second case the point is inside the box, and the ray still finds the top because it starts at
  // y = 1.
  const Case cases[] = {
      {"above the ground", {2, 3, -1}, groundMask, {2, 0.6f, -1}},
      {"just under the top: the ray starts a unit higher", {2, 0, -1}, groundMask, {2, 0.6f, -1}},
      {"ground not in the mask", {2, 3, -1}, engine::Layers::Bit(5), start},
      {"nothing below", {20, 3, 0}, groundMask, start},
      {"ground further than the ray reaches", {30, -40, 0}, groundMask, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& walker = w.CreateObject("Walker");
    walker.GetTransform().SetPosition(start);
    LayerUtills::LocateToNearestLayer(walker.GetTransform(), c.point, c.mask);
    const glm::vec3 p = walker.GetTransform().Position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    w.Destroy(walker);
  }
}

TEST(LayersTest, NamingRules) {
  EXPECT_FALSE(engine::Layers::SetLayerName(0, "Ground")) << "layer 0 stays Default";
  EXPECT_FALSE(engine::Layers::SetLayerName(32, "Ground"));
  EXPECT_FALSE(engine::Layers::SetLayerName(20, ""));
  EXPECT_FALSE(engine::Layers::SetLayerName(20, LayerNames::EnemyCharacter)) << "names are unique";
  // Nothing takes this name back afterwards, so a test that needs an unnamed layer should not pick
  // 30.
  ASSERT_TRUE(engine::Layers::SetLayerName(30, "TestOnlyLayer"));
  EXPECT_EQ(engine::Layers::NameToLayer("TestOnlyLayer"), 30);
  EXPECT_TRUE(engine::Layers::SetLayerName(30, "TestOnlyLayer")) << "renaming to the same name is fine";
}

}  // namespace
