// What the animator writes: cross-fade blends, masked layers, component
// fields, override clips and the parts no clip keys.
#include <glm/gtc/quaternion.hpp>

#include "animation_rig.h"
#include "engine/assets/field_visitor.h"
#include "support/log_capture.h"

namespace animation_test {

// An interface piece whose fields clips animate.
class PoseTestPanel : public engine::Component {
  ENGINE_TYPE(PoseTestPanel)
 public:
  float _alpha = 1.0f;
  glm::vec4 _color{1.0f};
  std::string _label;
  // Curves address these fields by the strings given here, so renaming one breaks the curves that
  // use it. _alpha is a single number, _color needs a channel suffix such as ".g", and _label is
  // text that no curve can drive.
  void Reflect(engine::FieldVisitor& v) override {
    Component::Reflect(v);
    v.Field("_alpha", _alpha);
    v.Field("_color", _color);
    v.Field("_label", _label);
  }
};
ENGINE_DEFINE_TYPE(PoseTestPanel, engine::Component)

namespace {

using testing_support::ScopedLogCapture;

class PoseTest : public AnimationTest {};

// Both curves have equal end values, so the pose doesn't depend on clip time and a blended result
// shows the weights alone. The empty class name addresses the bone's transform rather than a
// component.
std::shared_ptr<engine::AnimationClip> PoseClip(const std::string& name, float x, float yawDegrees) {
  auto clip = LineClip(name, 1.0f, x, x);
  clip->curves.push_back({"Bone", "", "localEulerAngles.y", engine::AnimationCurve::Linear(0, yawDegrees, 1, yawDegrees)});
  return clip;
}

// glm::angle gives the whole rotation angle without its axis or sign. It equals the yaw here
// because the clips turn the bone about y alone and by positive degrees.
float Yaw(const engine::Transform& t) { return glm::degrees(glm::angle(t.LocalRotation())); }

TEST_F(PoseTest, ACrossFadeWritesTheWeightedMixOfBothStates) {
  controller->parameters = {Param("Go", AnimatorParameterType::Trigger)};
  Base().states = {State("A", PoseClip("A", 0.0f, 0.0f)), State("B", PoseClip("B", 10.0f, 90.0f))};
  Base().states[0].transitions = {To("B", {{AnimatorConditionMode::If, "Go", 0}}, 0.2f)};
  MakeAnimator();

  animator->SetTrigger("Go");
  // One zero-length evaluation enters A, uses the trigger and begins the fade. B has weight 0 at
  // that point, so the bone still shows A's 0.
  animator->Evaluate(0.0f);  // the fade starts
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(BoneX(), 0.0f, 1e-4f);

  animator->Evaluate(0.1f);  // halfway
  // 0.1 s into a 0.2 s fade gives each state weight 0.5, so x is 0 * 0.5 + 10 * 0.5 = 5.
  EXPECT_NEAR(BoneX(), 5.0f, 1e-4f);
  // At the exact midpoint normalised linear and spherical mixing both give 45 degrees, so this
  // check doesn't tell which one is used.
  EXPECT_NEAR(Yaw(bone.GetTransform()), 45.0f, 0.5f);

  animator->Evaluate(0.1f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(Current(), "B");
  EXPECT_NEAR(BoneX(), 10.0f, 1e-4f);
  EXPECT_NEAR(Yaw(bone.GetTransform()), 90.0f, 0.05f);
}

TEST_F(PoseTest, AnUpperLayerBlendsByWeightInsideItsMaskOnly) {
  engine::SceneObject& hips = world.GetWorld().CreateObject("Hips", &root.GetTransform());
  engine::SceneObject& spine = world.GetWorld().CreateObject("Spine", &hips.GetTransform());
  engine::SceneObject& arm = world.GetWorld().CreateObject("Arm", &spine.GetTransform());
  engine::SceneObject& leg = world.GetWorld().CreateObject("Leg", &hips.GetTransform());

  auto walk = LineClip("Walk", 1, 1, 1, "Hips/Spine/Arm");
  walk->curves.push_back({"Hips/Leg", "", "localPosition.x", engine::AnimationCurve::Linear(0, 1, 1, 1)});
  // Aim keys the leg as well, so the leg can stay at Walk's value only because of the mask, not
  // for want of a curve.
  auto aim = LineClip("Aim", 1, 5, 5, "Hips/Spine/Arm");
  aim->curves.push_back({"Hips/Leg", "", "localPosition.x", engine::AnimationCurve::Linear(0, 5, 1, 5)});
  Base().states = {State("Walk", walk)};
  // The reference points into the layers vector, so adding another layer while it is in use could
  // leave it dangling.
  engine::AnimatorLayer& upper = controller->layers.emplace_back();
  upper.name = "Upper";
  upper.weight = 0.5f;
  // A mask entry covers the objects beneath it: the arm under Hips/Spine is included, while the
  // leg, a sibling branch under Hips, is not.
  upper.mask = {"Hips/Spine"};
  upper.states = {State("Aim", aim)};
  MakeAnimator();

  animator->Evaluate(0.1f);
  // Half of Walk's 1 plus half of Aim's 5 gives 3.
  EXPECT_NEAR(arm.GetTransform().LocalPosition().x, 3.0f, 1e-4f);
  EXPECT_NEAR(leg.GetTransform().LocalPosition().x, 1.0f, 1e-4f);

  // The controller's 0.5 is just the starting weight; the animator can change it while playing. At
  // 1 the upper layer replaces the base value and at 0 it leaves it untouched.
  animator->SetLayerWeight(1, 1.0f);
  animator->Evaluate(0.1f);
  EXPECT_NEAR(arm.GetTransform().LocalPosition().x, 5.0f, 1e-4f);
  animator->SetLayerWeight(1, 0.0f);
  animator->Evaluate(0.1f);
  EXPECT_NEAR(arm.GetTransform().LocalPosition().x, 1.0f, 1e-4f);
}

TEST_F(PoseTest, ClipsKeyComponentFieldsByPathClassAndName) {
  engine::SceneObject& panel = world.GetWorld().CreateObject("Panel", &root.GetTransform());
  PoseTestPanel& fields = panel.AddComponent<PoseTestPanel>();
  auto fade = std::make_shared<engine::AnimationClip>();
  fade->SetResourcePath("Clips/Fade");
  // The first two curves work. The other three reach nothing: a text field, a colour without a
  // channel and a class the panel doesn't have. One bad curve doesn't stop the good ones.
  fade->curves = {{"Panel", "PoseTestPanel", "_alpha", engine::AnimationCurve::Linear(0, 0, 1, 1)},
                  {"Panel", "PoseTestPanel", "_color.g", engine::AnimationCurve::Linear(0, 1, 1, 0)},
                  {"Panel", "PoseTestPanel", "_label", engine::AnimationCurve::Linear(0, 0, 1, 1)},
                  {"Panel", "PoseTestPanel", "_color", engine::AnimationCurve::Linear(0, 0, 1, 1)},
                  {"Panel", "MissingClass", "_alpha", engine::AnimationCurve::Linear(0, 0, 1, 1)}};
  // Not looping matters for the last check: 0.25 + 1.0 runs past the end and holds alpha at 1,
  // where a loop would wrap back to 0.25.
  Base().states = {State("Fade", fade, false)};
  MakeAnimator();

  ScopedLogCapture log;
  animator->Evaluate(0.25f);
  EXPECT_NEAR(fields._alpha, 0.25f, 1e-5f);
  EXPECT_NEAR(fields._color.g, 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(fields._color.r, 1.0f) << "unkeyed channels stay as they are";
  EXPECT_EQ(log.Warnings(), 1) << "one line for the three curves that reach nothing";
  EXPECT_TRUE(log.Contains("3 curve(s) reach nothing"));
  animator->Evaluate(1.0f);
  EXPECT_FLOAT_EQ(fields._alpha, 1.0f);
  EXPECT_EQ(log.Warnings(), 1);
}

TEST_F(PoseTest, AnOverrideSwapsTheClipOfItsSlot) {
  Base().states = {State("Attack", LineClip("DefaultAttack", 0.5f, 1, 1)), State("Idle", LineClip("Idle", 1, 2, 2))};
  // "override" is a keyword only in certain places of a declaration, so it is legal as a variable
  // name.
  auto override = std::make_shared<engine::AnimatorOverrideController>(controller);
  MakeAnimator();
  animator->SetRuntimeAnimatorController(override);

  animator->Evaluate(0.1f);
  EXPECT_NEAR(BoneX(), 1.0f, 1e-5f);

  // The slot is named after the default clip, the last part of its resource path, and not after
  // the state, which is called "Attack". The swap shows at the next evaluation and brings the new
  // clip's length with it.
  override->Set("DefaultAttack", LineClip("Spin", 2.0f, 7, 7));
  animator->Evaluate(0.1f);
  EXPECT_NEAR(BoneX(), 7.0f, 1e-5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 2.0f);
  EXPECT_EQ(Current(), "Attack") << "the swap keeps the playing state";

  // Setting null empties the slot, so the default clip plays again.
  override->Set("DefaultAttack", nullptr);
  animator->Evaluate(0.1f);
  EXPECT_NEAR(BoneX(), 1.0f, 1e-5f);

  auto wrapper = std::make_shared<engine::AnimatorOverrideController>(override);
  wrapper->Set("Idle", LineClip("ShopIdle", 1, 9, 9));
  animator->SetRuntimeAnimatorController(wrapper);
  // A controller starts in its first state, here Attack, so Idle has to be asked for.
  animator->Play("Idle");
  animator->Evaluate(0.1f);
  EXPECT_NEAR(BoneX(), 9.0f, 1e-5f) << "overrides of overrides";
}

TEST_F(PoseTest, PartsNoClipKeysStayWhereTheGameLeavesThem) {
  Base().states = {State("Turn", LineClip("Turn", 1, 0, 90, "Bone", "localEulerAngles.y"))};
  MakeAnimator();
  bone.GetTransform().SetLocalPosition({4, 5, 6});
  animator->Evaluate(0.5f);
  EXPECT_NEAR(Yaw(bone.GetTransform()), 45.0f, 0.05f);
  EXPECT_EQ(bone.GetTransform().LocalPosition(), glm::vec3(4, 5, 6));
  // Moving the bone again during playback shows that the animator doesn't write back a position it
  // stored earlier.
  bone.GetTransform().SetLocalPosition({1, 1, 1});
  animator->Evaluate(0.1f);
  EXPECT_EQ(bone.GetTransform().LocalPosition(), glm::vec3(1, 1, 1));
}

TEST_F(PoseTest, ChangingTheControllerRestoresTheRestPose) {
  // Placed before the animator exists, so 3 is the rest value to return to, distinct from both the
  // bone's default and the clip's 10.
  bone.GetTransform().SetLocalPosition({3, 0, 0});
  Base().states = {State("Move", LineClip("Move", 1, 10, 10))};
  MakeAnimator();
  animator->Evaluate(0.1f);
  EXPECT_NEAR(BoneX(), 10.0f, 1e-5f);
  animator->SetRuntimeAnimatorController(nullptr);
  animator->Evaluate(0.1f);
  EXPECT_NEAR(BoneX(), 3.0f, 1e-5f);
}

}  // namespace
}  // namespace animation_test
