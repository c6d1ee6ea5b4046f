/*
 * Checks that ragdoll bones follow their transforms while animated and fall as a joined chain once
 * simulated, and that joints cope without their bodies. BuildArm makes the two-bone arm and keeps
 * pointers to its parts, which ElbowGap and the first test then use, so it must run again after
 * each Fresh.
 */
#include "physics_test_scene.h"

namespace {

using engine::Rigidbody;
using engine::SceneObject;

// The members are public because the table's lambdas reach them through a PhysicsRagdollTest
// reference, which protected access would not allow from the class TEST_F derives.
class PhysicsRagdollTest : public PhysicsTest {
 public:
  // A two-bone arm: an upper bone at the root and a lower one hanging under it,
  // joined at the elbow (y = 2).
  template <class JointType>
  void BuildArm() {
    root_ = &Object("Arm", {0, 3, 0});
    root_->AddComponent<engine::Ragdoll>();
    upper_ = &Object("Upper", {0, 2.5f, 0}, &root_->GetTransform());
    upper_->AddComponent<Rigidbody>();
    auto& upperShape = upper_->AddComponent<engine::CapsuleCollider>();
    upperShape.SetRadius(0.1f);
    // The bones are centred 1 m apart and each capsule is 0.9 high, which leaves a gap of 0.1 at
    // the elbow so the shapes do not start in contact.
    upperShape.SetHeight(0.9f);
    lower_ = &Object("Lower", {0, 1.5f, 0}, &upper_->GetTransform());
    lower_->AddComponent<Rigidbody>();
    auto& lowerShape = lower_->AddComponent<engine::CapsuleCollider>();
    lowerShape.SetRadius(0.1f);
    lowerShape.SetHeight(0.9f);
    auto& joint = lower_->AddComponent<JointType>();
    joint.SetConnectedBody(upper_->GetComponent<Rigidbody>());
    // In the lower bone's space: 1.5 + 0.5 puts the anchor at the elbow.
    joint.SetAnchor({0, 0.5f, 0});
    joint.SetAxis({0, 0, 1});
  }
  // Works out the elbow from each bone's own transform; the distance between the two points is how
  // far the joint has come apart.
  float ElbowGap() const {
    const glm::vec3 fromUpper = upper_->GetTransform().TransformPoint({0, -0.5f, 0});
    const glm::vec3 fromLower = lower_->GetTransform().TransformPoint({0, 0.5f, 0});
    return glm::length(fromUpper - fromLower);
  }

  SceneObject* root_ = nullptr;
  SceneObject* upper_ = nullptr;
  SceneObject* lower_ = nullptr;
};

TEST_F(PhysicsRagdollTest, AnimatedBonesFollowTheirTransformsSimulatedOnesFallJoined) {
  struct Case {
    const char* name;
    std::function<void(PhysicsRagdollTest&)> build;
  };
  const Case cases[] = {
      {"character joint", [](PhysicsRagdollTest& t) { t.BuildArm<engine::CharacterJoint>(); }},
      {"hinge joint", [](PhysicsRagdollTest& t) { t.BuildArm<engine::HingeJoint>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Ground();
    c.build(*this);
    auto& ragdoll = *root_->GetComponent<engine::Ragdoll>();
    ASSERT_EQ(ragdoll.Bones().size(), 2u);
    ragdoll.SetSimulated(false);
    EXPECT_FALSE(ragdoll.IsSimulated());
    Step(30);
    EXPECT_NEAR(lower_->GetTransform().Position().y, 1.5f, 1e-4f) << "kinematic bones hold still";

    // The animation swings the arm to the side, then the character dies.
    for (int i = 0; i < 5; ++i) {
      // Moving the root carries both bones along, one step for each move, so they travel at 0.04 ×
      // 60 = 2.4 m/s. That is the speed expected after the switch.
      root_->GetTransform().Translate({0.04f, 0, 0});
      Step();
    }
    ragdoll.SetSimulated(true);
    EXPECT_TRUE(ragdoll.IsSimulated());
    EXPECT_NEAR(lower_->GetComponent<Rigidbody>()->Velocity().x, 2.4f, 0.1f) << "it keeps the animation's motion";
    Step(120);
    EXPECT_LT(upper_->GetTransform().Position().y, 1.0f) << "the arm fell to the ground";
    EXPECT_LT(ElbowGap(), 0.05f) << "the elbow held";
  }
}

TEST_F(PhysicsRagdollTest, JointWithoutItsBodiesLogsAndHoldsNothing) {
  testing_support::ScopedLogCapture log;
  SceneObject& lone = Object("Lone", {0, 0, 0});
  // This object has no Rigidbody either, so the joint has nothing to hold on both sides and must
  // log an error.
  lone.AddComponent<engine::CharacterJoint>();
  Step();
  EXPECT_EQ(log.Errors(), 1);

  SceneObject& bone = Object("Bone", {0, 5, 0});
  bone.AddComponent<Rigidbody>();
  bone.AddComponent<engine::SphereCollider>();
  SceneObject& other = Object("Other", {0, 6, 0});
  auto& otherBody = other.AddComponent<Rigidbody>();
  bone.AddComponent<engine::HingeJoint>().SetConnectedBody(&otherBody);
  // A step with both bodies present, before one of them is destroyed.
  Step();
  engine::Destroy(other);
  Step(2);
  // Two steps have run since the body went, so the warning must come once, not on every step.
  EXPECT_EQ(log.Warnings(), 1) << "the connected body went away";
  EXPECT_LT(bone.GetTransform().Position().y, 5.0f) << "the bone falls free";
}

}  // namespace
