#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics.h"
#include "engine/slicing/kit/slicing_kit.h"
#include "engine/slicing/slicing.h"
#include "slicing_test_meshes.h"
#include "support/test_world.h"

namespace {

using engine::SceneObject;

// An enemy: a kinematic body walking along +z, skinned to two bones (torso
// and head boxes), and its Slicer. The head is posed tipped over after binding.
class SlicingKit : public ::testing::Test {
 protected:
  SlicingKit() {
    world_.GetTime().SetFixedDeltaTime(1.0f / 60.0f);
    world_.Step();
    enemy_ = &world_.GetWorld().CreateObject("Enemy");
    slicer_ = &enemy_->AddComponent<engine::Slicer>();
    slicer_->SetAllowedCuts(2);
    slicer_->SetBloodColour({0.1f, 0.8f, 0.2f, 1.0f});
    slicer_->OnDeath.Add([this](engine::Slicer&) { ++deaths_; });
    slicer_->OnBleed.Add([this](const engine::BloodSpill& spill) { spills_.push_back(spill); });
    enemy_->AddComponent<engine::Rigidbody>().SetKinematic(true);
    enemy_->AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.9f, 0.4f});
    enemy_->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.95f, 0});

    auto figure = std::make_shared<engine::SkinnedFigure>();
    slicing_test::AddBox(figure->mesh, {-0.3f, 0.5f, -0.15f}, {0.3f, 1.5f, 0.15f}, 2, 0);
    slicing_test::AddBox(figure->mesh, {-0.15f, 1.55f, -0.15f}, {0.15f, 1.85f, 0.15f}, 2, 1);
    figure->mesh.WeldPositions();
    for (glm::vec3 at : {glm::vec3(0, 1.0f, 0), glm::vec3(0, 1.55f, 0)}) {
      SceneObject& bone = world_.GetWorld().CreateObject("Bone", &enemy_->GetTransform());
      bone.GetTransform().SetLocalPosition(at);
      figure->bones.emplace_back(bone);
      figure->bindPoses.push_back(glm::inverse(bone.GetTransform().LocalToWorld()));
    }
    head_ = figure->bones[1].Get();
    head_->GetTransform().SetLocalEulerAngles({0, 0, 90});
    sliceable_ = &enemy_->AddComponent<engine::Sliceable>();
    sliceable_->SetSkinnedFigure(figure);

    blade_ = &world_.GetWorld().CreateObject("Blade");
    blade_->AddComponent<engine::Rigidbody>().SetKinematic(true);
    engine::BoxCollider& edge = blade_->AddComponent<engine::BoxCollider>();
    edge.SetSize({0.02f, 0.02f, 1.0f});
    edge.SetTrigger(true);
    knife_ = &blade_->AddComponent<engine::Knife>();
    Place(blade_, {-2.0f, 1.2f, 0.0f});
    world_.Step(2);
  }

  // Puts the blade where it touches nothing while time passes.
  void Away(int frames) {
    Place(blade_, {0, 10, 0});
    world_.Step(frames);
  }
  // A direct cut, the plane set by the blade's jump from where it last rested.
  bool CutAt(engine::Sliceable& body) {
    Place(blade_, body.GetTransform().Position());
    return knife_->CutBody(body);
  }

  static void Place(SceneObject* o, glm::vec3 at) { o->GetTransform().SetPosition(at); }

  std::vector<engine::SlicedPiece*> Pieces() { return world_.GetWorld().FindObjectsOfType<engine::SlicedPiece>(); }

  // Sweeps the blade along +x through x = 0 at its height, one fixed step a frame.
  void Swipe(float height) {
    for (float x = -1.0f; x <= 1.0f; x += 0.1f) {
      Place(blade_, {x, height, enemy_->GetTransform().Position().z});
      Walk();
    }
  }
  void Walk(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      enemy_->GetTransform().Translate({0, 0, 1.0f / 60.0f});  // 1 m/s
      world_.Step();
    }
  }

  testing_support::TestWorld world_;
  SceneObject* enemy_ = nullptr;
  SceneObject* head_ = nullptr;
  SceneObject* blade_ = nullptr;
  engine::Slicer* slicer_ = nullptr;
  engine::Sliceable* sliceable_ = nullptr;
  engine::Knife* knife_ = nullptr;
  int deaths_ = 0;
  std::vector<engine::BloodSpill> spills_;
};

TEST_F(SlicingKit, MovingKnifeCutsThePosedFigureIntoFallingPiecesThenReportsOneDeath) {
  slicer_->SetMinimumDelay(0.5f);  // the blade sweeps on through the new pieces
  Walk(3);
  Swipe(1.2f);
  Place(blade_, {0, 10, 0});
  ASSERT_EQ(knife_->Cuts(), 1);
  EXPECT_FALSE(enemy_->ActiveSelf());
  const std::vector<engine::SlicedPiece*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 2u);  // lower torso; upper torso with the tipped head sunk into it
  float highest = 0.0f;
  for (engine::SlicedPiece* piece : pieces) {
    EXPECT_EQ(piece->Mesh()->Check(), "");
    EXPECT_TRUE(engine::IsClosed(*piece->Mesh()));
    const engine::Rigidbody* body = piece->GetSceneObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_LE(piece->GetSceneObject().GetComponent<engine::ConvexHullCollider>()->Points().size(), 32u);
    // The walk's 1 m/s forward, the plane (horizontal) pushing the sides apart.
    EXPECT_NEAR(body->Velocity().z, 1.0f, 0.15f);
    const glm::mat4 toWorld = piece->GetTransform().LocalToWorld();
    for (const glm::vec3& p : piece->Mesh()->positions) highest = std::max(highest, glm::vec3(toWorld * glm::vec4(p, 1.0f)).y);
  }
  // Baked as posed: the tipped head tops out at 1.7 m; upright it reaches
  // 1.85 m, above 1.75 m even after the pieces' short fall so far.
  EXPECT_LT(highest, 1.7f);
  ASSERT_EQ(spills_.size(), 1u);
  EXPECT_NEAR(spills_[0].point.y, 1.2f, 1e-3f);
  EXPECT_EQ(spills_[0].colour, glm::vec4(0.1f, 0.8f, 0.2f, 1.0f));
  EXPECT_EQ(deaths_, 0);

  std::vector<float> heights;
  for (engine::SlicedPiece* piece : pieces) heights.push_back(piece->GetTransform().Position().y);
  world_.Step(20);
  for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_LT(pieces[i]->GetTransform().Position().y, heights[i] - 0.05f);

  // A second cut, of a piece, is the last allowed; a third reports nothing more.
  for (int cut = 0; cut < 2; ++cut) {
    Away(32);  // the delay runs out
    ASSERT_TRUE(CutAt(*Pieces().front()->GetSceneObject().GetComponent<engine::Sliceable>()));
  }
  EXPECT_EQ(slicer_->CutCount(), 3);
  EXPECT_EQ(deaths_, 1);
}

TEST_F(SlicingKit, MinimumDelayBlocksASecondCutWithinIt) {
  slicer_->SetMinimumDelay(0.5f);
  ASSERT_TRUE(CutAt(*sliceable_));
  engine::Sliceable* piece = Pieces().front()->GetSceneObject().GetComponent<engine::Sliceable>();
  EXPECT_FALSE(CutAt(*piece));
  Away(18);  // 0.3 s
  EXPECT_FALSE(CutAt(*piece));
  Away(13);
  EXPECT_TRUE(CutAt(*piece));
  EXPECT_EQ(slicer_->CutCount(), 2);
}

TEST_F(SlicingKit, DisabledKnifeColliderCutsNothing) {
  blade_->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Swipe(1.2f);
  EXPECT_TRUE(enemy_->ActiveSelf());
  EXPECT_TRUE(Pieces().empty());
  EXPECT_FALSE(knife_->CutBody(*sliceable_));
  EXPECT_EQ(slicer_->CutCount(), 0);
}

TEST_F(SlicingKit, PiecesAreCulledAfterTheirLifetimeAndOldestFirstOverTheCap) {
  engine::SliceDebris& debris = engine::SliceDebris::Current();
  debris.SetPieceLifetime(1.0f);
  debris.SetMaxPieces(1);
  slicer_->SetMinimumDelay(0.0f);
  Place(blade_, {0, 1.2f, 0});  // moving along x: a horizontal cut
  ASSERT_TRUE(knife_->CutBody(*sliceable_));
  Away(1);
  // Two made, the front one (upper torso and head) first; the oldest went.
  std::vector<engine::SlicedPiece*> live = Pieces();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->Side(), engine::SliceSide::Back);
  EXPECT_EQ(debris.LivePieces(), 1);
  Away(66);
  EXPECT_TRUE(Pieces().empty());
  EXPECT_EQ(debris.LivePieces(), 0);
}

}  // namespace
