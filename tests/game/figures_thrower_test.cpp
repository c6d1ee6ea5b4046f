// The throwing stage's thrower as the stage loads it: a figure in the
// player's look with its trigger body, camera point at the head, a blade held
// in the right hand pointing where the figure faces, and a throw clip that
// plays at every throw and settles back into the hold.
#include <gtest/gtest.h>

#include <string>

#include "characters/stages/vantrel_player.h"
#include "characters/weapons/weapon_base.h"
#include "core/delay_manager.h"
#include "engine/animation/animation.h"
#include "engine/assets/instantiate.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using testing_support::ScopedLogCapture;
using testing_support::TestWorld;

constexpr int kPlayerCharacter = 10;

class ThrowerFigure : public ::testing::Test {
 protected:
  ThrowerFigure() { DelayManager::Instance(); }

  engine::SceneObject& Spawn(const std::string& path) {
    auto source = world_.GetResources().LoadTemplate(path);
    EXPECT_TRUE(source) << path;
    if (!source) return world_.GetWorld().CreateObject("Missing");
    return engine::Instantiate(*source);
  }
  static engine::Transform& Bone(engine::SceneObject& thrower, const std::string& path) {
    engine::Transform* bone = thrower.GetComponentInChildren<engine::Animator>()->GetTransform().Find("Rig/" + path);
    EXPECT_TRUE(bone) << path;
    return *bone;
  }

  TestWorld world_;
};

TEST_F(ThrowerFigure, TheStageTemplateIsTheGeneratedFigure) {
  for (const char* path : {"Prefabs/Characters/VantrelPlayer", "Prefabs/Stages/VantrelPlayer"}) {
    SCOPED_TRACE(path);
    ScopedLogCapture log;
    engine::SceneObject& thrower = Spawn(path);
    world_.Step(30);
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;

    EXPECT_EQ(thrower.Layer(), kPlayerCharacter);
    auto* component = thrower.GetComponent<VantrelPlayer>();
    ASSERT_TRUE(component);
    auto* body = thrower.GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsKinematic());
    auto* trigger = thrower.GetComponent<engine::CapsuleCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->IsTrigger());
    auto* skin = thrower.GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->GetMesh());
    EXPECT_TRUE(thrower.GetComponentInChildren<engine::Animator>()->GetSceneObject().GetComponentsInChildren<engine::Rigidbody>(true).empty())
        << "no ragdoll bodies";

    ASSERT_TRUE(component->CameraPoint());
    const glm::vec3 head = Bone(thrower, "Hips/Spine/Chest/Head").Position();
    EXPECT_NEAR(component->CameraPoint()->Position().y, head.y + 0.08f, 0.1f) << "at the eyes";

    // The held blade rests in the right hand and points where the figure faces.
    WeaponBase* blade = component->Weapon();
    ASSERT_TRUE(blade);
    const glm::vec3 hand = Bone(thrower, "Hips/Spine/Chest/UpperArmR/LowerArmR/HandR").Position();
    EXPECT_LT(glm::distance(blade->GetTransform().Position(), hand), 0.12f);
    EXPECT_GT(glm::dot(blade->GetTransform().Forward(), thrower.GetTransform().Forward()), 0.999f);
    EXPECT_GT(glm::dot(Bone(thrower, "Hips/Spine/Chest/UpperArmR/LowerArmR/HandR").Forward(),
                       thrower.GetTransform().Forward()),
              0.99f)
        << "the hand itself is turned level along the aim";
    engine::Destroy(thrower);
    world_.Step();
  }
}

TEST_F(ThrowerFigure, EveryThrowTurnsTheFigureSwingsTheArmAndSettlesBack) {
  ScopedLogCapture log;
  engine::SceneObject& thrower = Spawn("Prefabs/Stages/VantrelPlayer");
  world_.Step(5);
  auto* component = thrower.GetComponent<VantrelPlayer>();
  ASSERT_TRUE(component);
  auto& animator = *thrower.GetComponentInChildren<engine::Animator>();
  ASSERT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Idle");
  engine::Transform& arm = Bone(thrower, "Hips/Spine/Chest/UpperArmR");
  const glm::quat holding = arm.LocalRotation();

  const glm::vec3 target{3.0f, 1.0f, 8.0f};
  component->Fire(target);
  world_.Step(5);  // through the short fade
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Throw");
  world_.Step(3);
  EXPECT_LT(std::abs(glm::dot(arm.LocalRotation(), holding)), 0.95f) << "the arm swings";
  // The figure turned to the point: the held blade now points at it.
  const glm::vec3 bladeAt = component->Weapon()->GetTransform().Position();
  EXPECT_GT(glm::dot(component->Weapon()->GetTransform().Forward(), glm::normalize(target - bladeAt)), 0.98f);

  component->Fire(target);  // a throw mid-swing restarts it
  world_.Step(5);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Throw");
  EXPECT_LT(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
  world_.Step(60);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Idle");
  EXPECT_GT(std::abs(glm::dot(arm.LocalRotation(), holding)), 0.999f) << "back in the hold";
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
